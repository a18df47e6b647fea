#pragma once

#include "media/filebytes.h"
#include "media/mediafields.h"

// Reads a photo's date taken (EXIF DateTimeOriginal, else DateTimeDigitized), camera make
// and model and its size in pixels into fields, through Exiv2, from the open file. A file
// Exiv2 does not recognise as an image leaves fields as they are; one it recognises but
// cannot read sets fields.Error. Returns whether the file is an image of a format that holds
// no video (not the box format that MP4 and HEIF share), read or not.
bool ReadPhotoFields(TFileBytes& file, TMediaFields& fields);

// Sets up Exiv2 for reading from many threads: call once before the first read.
void PreparePhotoReading();
