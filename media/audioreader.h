#pragma once

#include "media/filebytes.h"
#include "media/mediafields.h"

// Reads an audio file's tags (ID3v1/ID3v2, Vorbis comments, FLAC, MP4, Opus) into fields,
// through TagLib, from the open file. A file TagLib does not recognise as audio by its
// contents leaves fields as they are; one it recognises but cannot read sets fields.Error
// (TagLib gives no reason of its own).
void ReadAudioFields(TFileBytes& file, TMediaFields& fields);
