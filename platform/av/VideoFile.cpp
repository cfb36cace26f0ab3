/*
 * Reads a local movie through FFmpeg: open() finds the video stream and prepares a decoder, and
 * frameAt() seeks, decodes forward and converts the wanted frame to an image. Both use the one
 * demuxer and decoder held in Impl, whose position frameAt() moves, so calls on one object must
 * not overlap. The pixel limit is tested on the container's figures, after probing, in the decoder
 * and on the decoded frame, because the real size is certain only once a frame is decoded.
 */
#include "av/VideoFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace av {

struct VideoFile::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    int stream = -1;
    // Both calls accept a pointer that is still null, so an Impl dropped halfway through open()
    // releases just what it had got.
    ~Impl() {
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
    AVStream* video() const { return format->streams[stream]; }
};

VideoFile::VideoFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoFile::~VideoFile() = default;

namespace {

// The product is taken in 64 bits, since two int sides can overflow an int: 65536 x 65536 is 2 to
// the power 32.
bool beyondLimit(const AVCodecParameters* p) {
    return p->width < 0 || p->height < 0 || int64_t(p->width) * p->height > VideoFile::MaximumFramePixelCount;
}

std::string sizeText(const AVCodecParameters* p) {
    return std::to_string(p->width) + " x " + std::to_string(p->height);
}

} // namespace

std::unique_ptr<VideoFile> VideoFile::open(const std::string& path, std::string* reason) {
    auto fail = [reason](std::string why) -> std::unique_ptr<VideoFile> {
        if (reason)
            *reason = std::move(why);
        return nullptr;
    };
    av_log_set_level(AV_LOG_QUIET);
    auto impl = std::make_unique<Impl>();
    // Plain local files only: a path never reaches another protocol (network, concat, pipe...).
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int opened = avformat_open_input(&impl->format, path.c_str(), nullptr, &options);
    // Freed before the result is tested, so both outcomes release it; FFmpeg leaves in it the
    // options it did not use.
    av_dict_free(&options);
    if (opened < 0)
        return fail("it cannot be read as a movie");
    // What the container says of each stream's size is checked before any frame is decoded,
    // and the decoders that probe the streams refuse larger frames too.
    for (unsigned i = 0; i < impl->format->nb_streams; ++i) {
        const AVCodecParameters* p = impl->format->streams[i]->codecpar;
        if (p->codec_type == AVMEDIA_TYPE_VIDEO && beyondLimit(p))
            return fail("its frames of " + sizeText(p) + " pixels are beyond the limit of " +
                        std::to_string(MaximumFramePixelCount) + " pixels");
    }
    // FFmpeg takes one dictionary per stream, in stream order. They stay the caller's, so they are
    // freed below whether probing worked or not.
    std::vector<AVDictionary*> probeOptions(impl->format->nb_streams, nullptr);
    for (auto& o : probeOptions)
        av_dict_set_int(&o, "max_pixels", MaximumFramePixelCount, 0);
    int probed =
        avformat_find_stream_info(impl->format, probeOptions.empty() ? nullptr : probeOptions.data());
    for (auto& o : probeOptions)
        av_dict_free(&o);
    if (probed < 0)
        return fail("it cannot be read as a movie");
    const AVCodec* decoder = nullptr;
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || !decoder)
        return fail("it has no video that can be decoded");
    // Probing can fill in or change the size, so the chosen stream is tested again.
    if (beyondLimit(impl->video()->codecpar))
        return fail("its frames of " + sizeText(impl->video()->codecpar) +
                    " pixels are beyond the limit of " + std::to_string(MaximumFramePixelCount) + " pixels");
    impl->codec = avcodec_alloc_context3(decoder);
    if (!impl->codec || avcodec_parameters_to_context(impl->codec, impl->video()->codecpar) < 0)
        return fail("it has no video that can be decoded");
    // Set before the decoder opens, because frames later in the stream may state a size other than
    // the container's.
    impl->codec->max_pixels = MaximumFramePixelCount;
    if (avcodec_open2(impl->codec, decoder, nullptr) < 0)
        return fail("it has no video that can be decoded");
    return std::unique_ptr<VideoFile>(new VideoFile(std::move(impl)));
}

double VideoFile::duration() const {
    // The stream's own length counts in its time base: 5000 ticks of 1/1000 s are 5 s. The
    // container's length, in AV_TIME_BASE units, is the fallback, and 0 stands for unknown.
    AVStream* s = impl_->video();
    if (s->duration != AV_NOPTS_VALUE)
        return double(s->duration) * av_q2d(s->time_base);
    return impl_->format->duration != AV_NOPTS_VALUE ? double(impl_->format->duration) / AV_TIME_BASE : 0;
}

int VideoFile::width() const {
    return impl_->video()->codecpar->width;
}
int VideoFile::height() const {
    return impl_->video()->codecpar->height;
}

int VideoFile::rotation() const {
    const uint8_t* matrix = av_stream_get_side_data(impl_->video(), AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    // FFmpeg reports the counter-clockwise angle the matrix turns by.
    double degrees = -av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    // Rounds to the nearest quarter turn and brings it into 0 to 3: -90 degrees gives -1, then (-1
    // + 4) % 4 = 3, so 270.
    int quarter = int(std::lround(degrees / 90.0));
    return ((quarter % 4) + 4) % 4 * 90;
}

namespace {

std::shared_ptr<ui::Image> toImage(const AVFrame* frame) {
    int fw = frame->width, fh = frame->height;
    if (fw <= 0 || fh <= 0 || int64_t(fw) * fh > VideoFile::MaximumFramePixelCount)
        return nullptr;
    int w = fw, h = fh;
    // Both sides shrink by the same factor, so a frame twice as wide as the cap is halved in both
    // directions; the rounding never takes a side below one pixel.
    if (int longest = std::max(fw, fh); longest > VideoFile::MaximumDecodedSide) {
        double k = double(VideoFile::MaximumDecodedSide) / longest;
        w = std::max(1, int(std::lround(fw * k)));
        h = std::max(1, int(std::lround(fh * k)));
    }
    // BGRA bytes in memory are the image's 32-bit ARGB values on a little-endian machine.
    SwsContext* sws = sws_getContext(fw, fh, AVPixelFormat(frame->format), w, h, AV_PIX_FMT_BGRA,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws)
        return nullptr;
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(pixels.data()), nullptr, nullptr, nullptr};
    // Rows are packed at four bytes a pixel with no padding, matching the single run of w * h
    // values that the image is made from.
    int dstStride[4] = {w * 4, 0, 0, 0};
    sws_scale(sws, frame->data, frame->linesize, 0, fh, dst, dstStride);
    sws_freeContext(sws);
    for (uint32_t& p : pixels)
        p |= 0xFF000000u; // video has no transparency
    return std::make_shared<ui::Image>(w, h, std::move(pixels));
}

} // namespace

std::shared_ptr<ui::Image> VideoFile::frameAt(double seconds, double* shownAt) {
    AVStream* s = impl_->video();
    double base = av_q2d(s->time_base);
    int64_t start = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
    // Ticks are counted from the stream's start, which need not be 0: with a time base of 1/1000
    // and a start of 40, 0.5 s becomes tick 540.
    int64_t target = start + int64_t(std::floor(seconds / base));
    // The backward flag asks for a keyframe at or before the target, from which the frames between
    // can be decoded. The flush drops what the decoder holds from the old position; without it, a
    // decoder drained by an earlier call would take no more packets.
    av_seek_frame(impl_->format, impl_->stream, target, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(impl_->codec);

    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    AVFrame* best = av_frame_alloc();
    bool haveBest = false, done = false;
    auto take = [&]() {
        // A packet may yield no frame or several, so the decoder is emptied after each one sent.
        while (!done && avcodec_receive_frame(impl_->codec, frame) == 0) {
            int64_t pts = frame->best_effort_timestamp;
            // For target 540 and frames at 500, 533 and 567, the third ends the search and 533 is
            // kept. The first decoded frame is kept even if it is later than the target, so a time
            // before the movie's first frame still gives a picture.
            if (haveBest && pts != AV_NOPTS_VALUE && pts > target) {
                done = true; // the frame before this one is the one shown at the time
            } else {
                av_frame_unref(best);
                av_frame_move_ref(best, frame);
                haveBest = true;
            }
            av_frame_unref(frame);
        }
    };
    while (!done && av_read_frame(impl_->format, packet) >= 0) {
        if (packet->stream_index == impl_->stream && avcodec_send_packet(impl_->codec, packet) >= 0)
            take();
        av_packet_unref(packet);
    }
    if (!done) {
        // At the end of the file the decoder can still hold delayed frames, and a null packet
        // makes it hand them out. A time past the end thus gets the last frame.
        avcodec_send_packet(impl_->codec, nullptr); // drain
        take();
    }
    std::shared_ptr<ui::Image> image;
    if (haveBest) {
        image = toImage(best);
        // Reports the kept frame's own time, measured from the stream's start as the request was;
        // a frame without a timestamp reports the time asked for.
        if (shownAt)
            *shownAt = best->best_effort_timestamp != AV_NOPTS_VALUE
                           ? double(best->best_effort_timestamp - start) * base
                           : seconds;
    }
    av_frame_free(&best);
    av_frame_free(&frame);
    av_packet_free(&packet);
    return image;
}

} // namespace av
