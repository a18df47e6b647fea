#include "media/audioreader.h"

#include "files/translatable.h"
#include "media/audiosource.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

namespace {

std::optional<std::string> TagText(const TagLib::String& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text.to8Bit(true);
}

// A number tag's value; none for 0, which TagLib gives for a tag that is missing or holds
// no number. TagLib reads the text as a signed int and hands it over unsigned, so a
// negative one ("-5") comes as a number past the int's range: it is no value either.
std::optional<std::uint32_t> TagNumber(unsigned int number) {
    if (number == 0 || number > static_cast<unsigned int>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return number;
}

// The number at the start of a disc tag, "2" or "2/3".
std::optional<std::uint32_t> LeadingNumber(const TagLib::String& text) {
    const std::string digits = text.to8Bit(true);
    std::uint32_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return TagNumber(number);
}

std::optional<std::uint32_t> XiphDisc(const TagLib::Ogg::XiphComment* comment) {
    if (comment == nullptr) {
        return std::nullopt;
    }
    const auto disc = comment->fieldListMap().find("DISCNUMBER");
    if (disc == comment->fieldListMap().end() || disc->second.isEmpty()) {
        return std::nullopt;
    }
    return LeadingNumber(disc->second.front());
}

std::optional<std::uint32_t> Id3v2Disc(const TagLib::ID3v2::Tag* tag) {
    if (tag == nullptr) {
        return std::nullopt;
    }
    const auto disc = tag->frameListMap().find("TPOS");
    if (disc == tag->frameListMap().end() || disc->second.isEmpty()) {
        return std::nullopt;
    }
    return LeadingNumber(disc->second.front()->toString());
}

// The disc's number, read from the format's own tag where TagLib's basic tag lacks it:
// the file's whole property map would cost a third of the read.
std::optional<std::uint32_t> DiscNumber(TagLib::File& file) {
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(&file)) {
        return Id3v2Disc(mpeg->ID3v2Tag());
    }
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(&file)) {
        return XiphDisc(flac->xiphComment());
    }
    if (auto* comment = dynamic_cast<TagLib::Ogg::XiphComment*>(file.tag())) {
        return XiphDisc(comment);
    }
    if (auto* mp4 = dynamic_cast<TagLib::MP4::Tag*>(file.tag())) {
        return mp4->contains("disk") ? TagNumber(static_cast<unsigned>(
                                           std::max(0, mp4->item("disk").toIntPair().first)))
                                     : std::nullopt;
    }
    const TagLib::PropertyMap properties = file.properties();
    const auto disc = properties.find("DISCNUMBER");
    if (disc == properties.end() || disc->second.isEmpty()) {
        return std::nullopt;
    }
    return LeadingNumber(disc->second.front());
}

// TagLib drops a file it knew by its first bytes but could not read, as if it were of no
// format it knows; asking the formats read here again tells the two apart.
bool StartsLikeAudio(TagLib::IOStream& stream) {
    return TagLib::MPEG::File::isSupported(&stream) ||
           TagLib::Ogg::Vorbis::File::isSupported(&stream) ||
           TagLib::Ogg::Opus::File::isSupported(&stream) ||
           TagLib::FLAC::File::isSupported(&stream) || TagLib::MP4::File::isSupported(&stream);
}

} // namespace

void ReadAudioFields(TFileBytes& file, TMediaFields& fields) {
    try {
        TAudioSource stream(file);
        // The stream has no name, so TagLib tells the format by its contents.
        const TagLib::FileRef audio(&stream, false);
        if (audio.isNull()) {
            if (StartsLikeAudio(stream)) {
                fields.Error = QT_TRANSLATE_NOOP("Notes", "damaged or truncated audio file");
            }
            return;
        }
        if (audio.tag() == nullptr) {
            return;
        }
        const TagLib::Tag& tag = *audio.tag();
        fields.Artist = TagText(tag.artist());
        fields.Album = TagText(tag.album());
        fields.Title = TagText(tag.title());
        fields.Genre = TagText(tag.genre());
        fields.Year = TagNumber(tag.year());
        fields.Track = TagNumber(tag.track());
        fields.Disc = DiscNumber(*audio.file());
    } catch (const std::exception& error) {
        fields.Error = error.what();
    }
}
