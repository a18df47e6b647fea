#include "media/videoreader.h"

#include "files/translatable.h"
#include "media/mediatime.h"

#include <cerrno>
#include <memory>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/log.h>
}

namespace {

// libavformat reads the open file through these, by position, from the one fstat's size.
struct TVideoSource {
    TFileBytes& File;
    std::int64_t Position = 0;
};

int ReadSource(void* opaque, std::uint8_t* buffer, int size) {
    auto* source = static_cast<TVideoSource*>(opaque);
    const std::int64_t count =
        source->File.Read(source->Position, buffer, static_cast<std::size_t>(size));
    if (count < 0) {
        return AVERROR(errno);
    }
    if (count == 0) {
        return AVERROR_EOF;
    }
    source->Position += count;
    return static_cast<int>(count);
}

std::int64_t SeekSource(void* opaque, std::int64_t offset, int whence) {
    auto* source = static_cast<TVideoSource*>(opaque);
    const std::int64_t size = source->File.Size();
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        source->Position = offset;
        return source->Position;
    case SEEK_CUR:
        source->Position += offset;
        return source->Position;
    case SEEK_END:
        source->Position = size + offset;
        return source->Position;
    default:
        return AVERROR(EINVAL);
    }
}

struct TIoContextFree {
    void operator()(AVIOContext* context) const {
        av_freep(&context->buffer);
        avio_context_free(&context);
    }
};
using TIoContext = std::unique_ptr<AVIOContext, TIoContextFree>;

struct TFormatContextClose {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using TFormatContext = std::unique_ptr<AVFormatContext, TFormatContextClose>;

TIoContext OpenIoContext(TVideoSource& source) {
    static constexpr int BufferSize = 32 * 1024;
    auto* buffer = static_cast<unsigned char*>(av_malloc(BufferSize));
    if (buffer == nullptr) {
        return nullptr;
    }
    AVIOContext* context =
        avio_alloc_context(buffer, BufferSize, 0, &source, ReadSource, nullptr, SeekSource);
    if (context == nullptr) {
        av_free(buffer);
    }
    return TIoContext(context);
}

// Only the containers that carry a video's creation time are read; libavformat would also
// open photos and songs, whose dates come from their own readers.
bool IsVideoContainer(const AVInputFormat& format) {
    const std::string_view name = format.name;
    return name.find("mp4") != std::string_view::npos ||
           name.find("matroska") != std::string_view::npos;
}

const AVStream* FirstVideoStream(const AVFormatContext& context) {
    for (unsigned index = 0; index < context.nb_streams; ++index) {
        const AVStream* stream = context.streams[index];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
            (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) == 0) {
            return stream;
        }
    }
    return nullptr;
}

std::string ErrorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

struct TParserClose {
    void operator()(AVCodecParserContext* parser) const { av_parser_close(parser); }
};
struct TCodecContextFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};

// MPEG-4 Visual keeps the frame size in its own header, which MP4 stores in the stream's
// codec data and whose size the demuxer leaves for a decoder to find. The codec's parser
// reads that header alone, without decoding a frame; a stream without it has no size.
void ReadMpeg4HeaderSize(const AVCodecParameters& codec, int& width, int& height) {
    if (codec.codec_id != AV_CODEC_ID_MPEG4 || codec.extradata == nullptr ||
        codec.extradata_size <= 0) {
        return;
    }
    const std::unique_ptr<AVCodecParserContext, TParserClose> parser(
        av_parser_init(AV_CODEC_ID_MPEG4));
    const std::unique_ptr<AVCodecContext, TCodecContextFree> context(
        avcodec_alloc_context3(nullptr));
    if (!parser || !context) {
        return;
    }
    // The header is the whole input: the parser takes it as one frame, waiting for no more.
    parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;
    std::uint8_t* frame = nullptr;
    int frameSize = 0;
    av_parser_parse2(parser.get(), context.get(), &frame, &frameSize, codec.extradata,
                     codec.extradata_size, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
    width = context->width;
    height = context->height;
}

// The size is the one the container's header gives, as for H.264, H.265, VP8/9 and AV1, or
// for MPEG-4 Visual the one of the codec's header that MP4 keeps; H.263 keeps it in its
// frames only, which would need decoding, so its videos have none.
void ReadOpenedVideo(const AVFormatContext& context, TMediaFields& fields) {
    const AVStream* video = FirstVideoStream(context);
    if (video == nullptr) {
        return;
    }
    int width = video->codecpar->width;
    int height = video->codecpar->height;
    if (width <= 0 || height <= 0) {
        ReadMpeg4HeaderSize(*video->codecpar, width, height);
    }
    if (width > 0 && height > 0) {
        fields.Width = static_cast<std::uint32_t>(width);
        fields.Height = static_cast<std::uint32_t>(height);
    }
    const AVDictionaryEntry* created = av_dict_get(context.metadata, "creation_time", nullptr, 0);
    const auto seconds = created ? ParseUtcTime(created->value) : std::nullopt;
    if (seconds) {
        fields.Taken = TTakenTime{*seconds, TTakenSource::VideoCreation};
    }
}

} // namespace

void PrepareVideoReading() {
    av_log_set_level(AV_LOG_QUIET);
}

void ReadVideoFields(TFileBytes& file, TMediaFields& fields) {
    TVideoSource source{file, 0};
    TIoContext io = OpenIoContext(source);
    if (!io) {
        fields.Error = QT_TRANSLATE_NOOP("Notes", "out of memory");
        return;
    }
    const AVInputFormat* format = nullptr;
    if (av_probe_input_buffer2(io.get(), &format, "", nullptr, 0, 0) < 0 || format == nullptr ||
        !IsVideoContainer(*format)) {
        return;
    }
    AVFormatContext* opened = avformat_alloc_context();
    if (opened == nullptr) {
        fields.Error = QT_TRANSLATE_NOOP("Notes", "out of memory");
        return;
    }
    opened->pb = io.get();
    opened->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure avformat_open_input frees the context itself.
    const int result = avformat_open_input(&opened, nullptr, format, nullptr);
    if (result < 0) {
        fields.Error = ErrorText(result);
        return;
    }
    const TFormatContext context(opened);
    ReadOpenedVideo(*context, fields);
}
