#pragma once

#include "media/filebytes.h"
#include "media/mediafields.h"

// Reads a video container's (MP4, MOV, M4V, 3GP, Matroska, WebM) creation time and the
// size of its first video stream into fields, through libavformat, from the open file. A
// file of any other kind leaves fields as they are; a video that cannot be read sets
// fields.Error.
void ReadVideoFields(TFileBytes& file, TMediaFields& fields);

// Quiets libavformat's log: call once before the first read.
void PrepareVideoReading();
