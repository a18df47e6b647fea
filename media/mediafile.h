#pragma once

#include "media/mediafields.h"

#include <string>
#include <sys/stat.h>

// Reads the asked parts of one file of a folder: photo data through Exiv2, audio tags
// through TagLib, a video container's creation time and size through libavformat. The file
// is opened once, relative to the folder's descriptor, without following a link, and its
// status read once (fstat); every library reads that open file by position through one
// TFileBytes, so a path that changes meanwhile is never followed, and nothing is opened,
// stat'ed or sought again. Anything but a regular file gives an error and is never read
// (opened without waiting, so a FIFO cannot hang the read).
//
// A file that is not of a part's kind (a text file asked for photo data) gives no fields
// and no error; a file of that kind that cannot be read (corrupt, truncated) gives the
// library's reason. The libraries' exceptions never leave these functions.
//
// The libraries are in the readers' module (media/readersloader.h), opened at the first
// read of a regular file; where it cannot be opened, every such read gives the error "the
// readers of photos, songs and videos are missing" instead of fields.
//
// Safe to call from many threads at once: the libraries' shared state is set up once, at
// the first call.
TMediaFields ReadMediaFile(int folderDescriptor, const std::string& name, TMediaParts parts);

// The same for a file already open for reading.
TMediaFields ReadOpenedMediaFile(int fileDescriptor, TMediaParts parts);

// The same for a file already open for reading whose status the caller has just read
// (fstat of the open file), which spares a second one.
TMediaFields ReadOpenedMediaFile(int fileDescriptor, const struct stat& status, TMediaParts parts);

class TFileDescriptor;

// Opens a file of a folder for reading as ReadMediaFile does; on failure the descriptor is
// below 0 and error says why.
TFileDescriptor OpenMediaFile(int folderDescriptor, const std::string& name, std::string& error);
