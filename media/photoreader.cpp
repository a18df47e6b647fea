#include "media/photoreader.h"

#include "media/mediatime.h"
#include "media/photosource.h"

#include <algorithm>
#include <exiv2/exiv2.hpp>
#include <iterator>
#include <memory>
#include <mutex>

namespace {

// The keys read, made once: making a key looks its tag up by name, which costs more than
// finding it in a photo's few EXIF entries.
struct TExifKeys {
    Exiv2::ExifKey Original{"Exif.Photo.DateTimeOriginal"};
    Exiv2::ExifKey Digitized{"Exif.Photo.DateTimeDigitized"};
    Exiv2::ExifKey Make{"Exif.Image.Make"};
    Exiv2::ExifKey Model{"Exif.Image.Model"};
    Exiv2::ExifKey PixelWidth{"Exif.Photo.PixelXDimension"};
    Exiv2::ExifKey PixelHeight{"Exif.Photo.PixelYDimension"};
};

const TExifKeys& ExifKeys() {
    static const TExifKeys keys;
    return keys;
}

std::optional<std::string> ExifText(const Exiv2::ExifData& exif, const Exiv2::ExifKey& key) {
    const auto datum = exif.findKey(key);
    if (datum == exif.end()) {
        return std::nullopt;
    }
    std::string text = datum->toString();
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

std::optional<TTakenTime> ExifTakenTime(const Exiv2::ExifData& exif) {
    const std::pair<const Exiv2::ExifKey&, TTakenSource> Sources[] = {
        {ExifKeys().Original, TTakenSource::ExifOriginal},
        {ExifKeys().Digitized, TTakenSource::ExifDigitized},
    };
    for (const auto& [key, source] : Sources) {
        const auto text = ExifText(exif, key);
        const auto seconds = text ? ParseExifTime(*text) : std::nullopt;
        if (seconds) {
            return TTakenTime{*seconds, source};
        }
    }
    return std::nullopt;
}

// The image's own size when Exiv2 reads it from the image data, else the EXIF's.
std::optional<std::uint32_t> PixelCount(int fromImage, const Exiv2::ExifData& exif,
                                        const Exiv2::ExifKey& key) {
    if (fromImage > 0) {
        return static_cast<std::uint32_t>(fromImage);
    }
    const auto datum = exif.findKey(key);
    if (datum == exif.end() || datum->count() == 0) {
        return std::nullopt;
    }
    const long value = datum->toLong();
    if (value <= 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// Exiv2 tells videos too, but its video parsers can loop for minutes on a damaged file;
// the video reader reads them instead. Exiv2's image types for them, as Exiv2 0.27's video headers
// (which do not compile on their own) number them: RIFF 20, Matroska 21, QuickTime/MP4 22, ASF 24.
bool IsVideo(const Exiv2::Image& image) {
    static constexpr int VideoTypes[] = {20, 21, 22, 24};
    return std::find(std::begin(VideoTypes), std::end(VideoTypes), image.imageType()) !=
           std::end(VideoTypes);
}

// The box format (ISO BMFF) holds HEIF and AVIF photos and MP4, M4V and 3GP videos alike.
bool MayHoldVideo(const Exiv2::Image& image) {
    return image.imageType() == Exiv2::ImageType::bmff;
}

// The XMP toolkit that Exiv2 uses is shared between threads and needs a lock.
void LockXmpToolkit(void* mutex, bool lock) {
    auto* xmpMutex = static_cast<std::mutex*>(mutex);
    if (lock) {
        xmpMutex->lock();
    } else {
        xmpMutex->unlock();
    }
}

// Exiv2 0.27 takes the source in a std::auto_ptr, which the standard library marks as
// deprecated; no other way hands it a source of one's own. Null when no format of Exiv2
// starts as the file does.
Exiv2::Image* OpenImage(TFileBytes& file) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return Exiv2::ImageFactory::open(Exiv2::BasicIo::AutoPtr(new TPhotoSource(file))).release();
#pragma GCC diagnostic pop
}

} // namespace

void PreparePhotoReading() {
    static std::mutex xmpMutex;
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    // HEIF, AVIF and the raw formats in the same box structure.
    Exiv2::enableBMFF(true);
    Exiv2::XmpParser::initialize(LockXmpToolkit, &xmpMutex);
}

bool ReadPhotoFields(TFileBytes& file, TMediaFields& fields) {
    // The image is handed over in a std::auto_ptr too, and taken over at once.
    std::unique_ptr<Exiv2::Image> image;
    try {
        image.reset(OpenImage(file));
    } catch (const std::exception&) {
        // Exiv2 tells the kind of image by the file's first bytes; a file it cannot tell
        // (some of its checks throw on a short file) is not a photo.
        return false;
    }
    if (image == nullptr || IsVideo(*image)) {
        return false;
    }
    try {
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        fields.Taken = ExifTakenTime(exif);
        fields.Make = ExifText(exif, ExifKeys().Make);
        fields.Model = ExifText(exif, ExifKeys().Model);
        fields.Width = PixelCount(image->pixelWidth(), exif, ExifKeys().PixelWidth);
        fields.Height = PixelCount(image->pixelHeight(), exif, ExifKeys().PixelHeight);
    } catch (const std::exception& error) {
        fields.Error = error.what();
    }
    return !MayHoldVideo(*image);
}
