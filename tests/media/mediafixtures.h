#pragma once

#include <cstdint>
#include <cstdlib>
#include <exiv2/exiv2.hpp>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

// Fixtures the media tests make for themselves: photos and songs are built byte by byte
// and tagged through the same libraries the readers use; formats that need an encoder
// (Ogg Vorbis, Opus, M4A, videos) come from ffmpeg, and their tests skip without it.

// A valid baseline JPEG of width x height pixels (at most 8 x 8: one block), all grey.
inline std::string MinimalJpeg(std::uint8_t width = 3, std::uint8_t height = 2) {
    std::string jpeg = "\xFF\xD8";
    // One quantisation table of ones.
    jpeg += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
    // One grey component, 1x1 sampling, table 0.
    jpeg += std::string("\xFF\xC0\x00\x0B\x08\x00", 6) + static_cast<char>(height) + '\0' +
            static_cast<char>(width) + std::string("\x01\x01\x11\x00", 4);
    // Huffman tables with one code each: DC difference 0, and the AC end of block.
    const std::string oneCode = std::string("\x01", 1) + std::string(15, '\0') + '\0';
    jpeg += std::string("\xFF\xC4\x00\x14\x00", 5) + oneCode;
    jpeg += std::string("\xFF\xC4\x00\x14\x10", 5) + oneCode;
    jpeg += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    // Two one-bit codes "0" "0", padded with ones.
    jpeg += "\x3F\xFF\xD9";
    return jpeg;
}

// Writes the EXIF values, by Exiv2 key ("Exif.Image.Make"), into the image at path.
inline void WriteExif(const std::string& path, const std::map<std::string, std::string>& values) {
    const std::unique_ptr<Exiv2::Image> image(Exiv2::ImageFactory::open(path).release());
    image->readMetadata();
    Exiv2::ExifData exif;
    for (const auto& [key, value] : values) {
        exif[key] = value;
    }
    image->setExifData(exif);
    image->writeMetadata();
}

// count MPEG-1 Layer III frames of silence (128 kbit/s, 44.1 kHz, no CRC).
inline std::string SilentMp3(int count = 4) {
    static constexpr std::size_t FrameSize = 417;
    std::string frame(FrameSize, '\0');
    frame.replace(0, 4, "\xFF\xFB\x90\x00", 4);
    std::string mp3;
    for (int index = 0; index < count; ++index) {
        mp3 += frame;
    }
    return mp3;
}

// A FLAC stream of its STREAMINFO block only (44.1 kHz, stereo, 16 bits, no samples).
inline std::string MinimalFlac() {
    std::string flac = "fLaC";
    flac += std::string("\x80\x00\x00\x22", 4);
    flac += std::string("\x10\x00\x10\x00", 4) + std::string(6, '\0');
    flac += std::string("\x0A\xC4\x42\xF0", 4) + std::string(4, '\0') + std::string(16, '\0');
    return flac;
}

// Runs ffmpeg quietly with the arguments; false when it is missing or fails.
inline bool RunFfmpeg(const std::string& arguments) {
    const std::string command = "ffmpeg -nostdin -loglevel error -y " + arguments + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

inline bool HasFfmpeg() {
    return std::system("command -v ffmpeg >/dev/null 2>&1") == 0;
}

struct TSongTags {
    std::string Artist;
    std::string Album;
    std::string Title;
    std::string Genre;
    unsigned Year = 0;
    unsigned Track = 0;
    std::string Disc;
};

// Tags the audio file at path through TagLib; false when TagLib cannot open it.
inline bool WriteSongTags(const std::string& path, const TSongTags& tags) {
    TagLib::FileRef file(path.c_str(), false);
    if (file.isNull() || file.tag() == nullptr) {
        return false;
    }
    TagLib::Tag& tag = *file.tag();
    tag.setArtist(TagLib::String(tags.Artist, TagLib::String::UTF8));
    tag.setAlbum(TagLib::String(tags.Album, TagLib::String::UTF8));
    tag.setTitle(TagLib::String(tags.Title, TagLib::String::UTF8));
    tag.setGenre(TagLib::String(tags.Genre, TagLib::String::UTF8));
    tag.setYear(tags.Year);
    tag.setTrack(tags.Track);
    if (!tags.Disc.empty()) {
        TagLib::PropertyMap properties = file.file()->properties();
        properties.replace("DISCNUMBER", TagLib::StringList(tags.Disc));
        file.file()->setProperties(properties);
    }
    return file.save();
}

// The folder's descriptor, for the readers that take a folder and a name.
inline int OpenFolder(const std::string& path) {
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
