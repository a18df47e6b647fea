#pragma once

#include "media/mediafields.h"

#include <string>

// Reads an audio file's tags (ID3v1/ID3v2, Vorbis comments, FLAC, MP4, Opus) into fields,
// through TagLib, from the file at path. A file TagLib does not recognise as audio by its
// contents leaves fields as they are.
void ReadAudioFields(const std::string& path, TMediaFields& fields);
