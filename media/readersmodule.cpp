#include "media/readersmodule.h"

#include "media/audioreader.h"
#include "media/filebytes.h"
#include "media/photoreader.h"
#include "media/videoreader.h"

#include <mutex>

namespace {

void PrepareLibrariesOnce() {
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        PreparePhotoReading();
        PrepareVideoReading();
    });
}

void ReadContents(int fileDescriptor, std::int64_t size, TMediaParts parts, TMediaFields& fields) {
    PrepareLibrariesOnce();
    // One reader of the file's bytes for every library, which shares the file's first
    // bytes among them, as each reads them to tell the format.
    TFileBytes file(fileDescriptor, size);
    const bool stillImage = HasParts(parts, TMediaParts::Photo) && ReadPhotoFields(file, fields);
    if (HasParts(parts, TMediaParts::Audio) && fields.Error.empty()) {
        ReadAudioFields(file, fields);
    }
    // A JPEG, PNG, TIFF, WebP or raw photo is no video container: the video library's probe,
    // which costs as much as reading the photo, is spared for "{date}" and "{taken}".
    if (HasParts(parts, TMediaParts::Video) && !stillImage && fields.Error.empty()) {
        ReadVideoFields(file, fields);
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) const TReadersModule* QuorvelReadersModule() {
    static const TReadersModule module{.ReadContents = ReadContents};
    return &module;
}
