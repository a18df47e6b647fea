#include "media/audioreader.h"

#include <charconv>
#include <exception>
#include <taglib/fileref.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>

namespace {

std::optional<std::string> TagText(const TagLib::String& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text.to8Bit(true);
}

std::optional<std::uint32_t> TagNumber(unsigned int number) {
    if (number == 0) {
        return std::nullopt;
    }
    return number;
}

// The disc's number from its tag, "2" or "2/3".
std::optional<std::uint32_t> DiscNumber(const TagLib::PropertyMap& properties) {
    const auto disc = properties.find("DISCNUMBER");
    if (disc == properties.end() || disc->second.isEmpty()) {
        return std::nullopt;
    }
    const std::string text = disc->second.front().to8Bit(true);
    std::uint32_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return TagNumber(number);
}

} // namespace

void ReadAudioFields(const std::string& path, TMediaFields& fields) {
    try {
        TagLib::FileStream stream(path.c_str(), true);
        if (!stream.isOpen()) {
            fields.Error = "the file cannot be opened";
            return;
        }
        // The stream's name has no extension, so TagLib tells the format by its contents.
        const TagLib::FileRef file(&stream, false);
        if (file.isNull() || file.tag() == nullptr) {
            return;
        }
        const TagLib::Tag& tag = *file.tag();
        fields.Artist = TagText(tag.artist());
        fields.Album = TagText(tag.album());
        fields.Title = TagText(tag.title());
        fields.Genre = TagText(tag.genre());
        fields.Year = TagNumber(tag.year());
        fields.Track = TagNumber(tag.track());
        fields.Disc = DiscNumber(file.file()->properties());
    } catch (const std::exception& error) {
        fields.Error = error.what();
    }
}
