#include "media/readersmodule.h"

#include "media/audioreader.h"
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

void ReadContents(int fileDescriptor, TMediaParts parts, TMediaFields& fields) {
    PrepareLibrariesOnce();
    const std::string path = "/proc/self/fd/" + std::to_string(fileDescriptor);
    const bool stillImage = HasParts(parts, TMediaParts::Photo) && ReadPhotoFields(path, fields);
    if (HasParts(parts, TMediaParts::Audio) && fields.Error.empty()) {
        ReadAudioFields(fileDescriptor, fields);
    }
    // A JPEG, PNG, TIFF, WebP or raw photo is no video container: the video library's probe,
    // which costs as much as reading the photo, is spared for "{date}" and "{taken}".
    if (HasParts(parts, TMediaParts::Video) && !stillImage && fields.Error.empty()) {
        ReadVideoFields(fileDescriptor, fields);
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) const TReadersModule* QuorvelReadersModule() {
    static const TReadersModule module{.ReadContents = ReadContents};
    return &module;
}
