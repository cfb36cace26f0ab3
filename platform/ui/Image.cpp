/*
 * Decodes picture files into premultiplied 32-bit pixels, and draws, resizes and encodes them
 * again. Bytes are matched to a known format, run through a gdk-pixbuf loader whose size callback
 * refuses or shrinks large pictures before they are decoded, and then converted to cairo's pixel
 * layout. Loading by name or path ends in imageWithData(). Encoding takes the reverse route,
 * turning the pixels back into straight RGBA for the stb writers.
 */
#include "ui/Image.h"

#include "foundation/Bundle.h"
#include "ui/GraphicsContext.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ui {

namespace {

// Packs alpha in the top byte, then red, green and blue, the word layout of cairo's ARGB32 that
// drawImage() reads directly. Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727
// / 255 = 100.
uint32_t premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto pm = [a](uint8_t c) { return uint32_t((c * a + 127) / 255); };
    return (uint32_t(a) << 24) | (pm(r) << 16) | (pm(g) << 8) | pm(b);
}

PixelRGBA unpremultiply(uint32_t v) {
    uint8_t a = v >> 24;
    // With no alpha the colour is gone, and the division below would be by zero.
    if (a == 0)
        return {0, 0, 0, 0};
    // Adding half of alpha rounds the quotient, and the cap holds a colour larger than its alpha
    // to 255. The round trip is not exact: 100 at alpha 128 gives 25564 / 128 = 199, where
    // premultiply() began with 200.
    auto un = [a](uint32_t c) { return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
    return {un((v >> 16) & 0xff), un((v >> 8) & 0xff), un(v & 0xff), a};
}

std::vector<uint8_t> toRGBA(const Image& image) {
    // The constructor keeps the pixel count equal to width times height, so the loop below fills
    // this buffer exactly.
    std::vector<uint8_t> out(size_t(image.pixelWidth()) * image.pixelHeight() * 4);
    const auto& px = image.premultipliedPixels();
    for (size_t i = 0; i < px.size(); ++i) {
        PixelRGBA p = unpremultiply(px[i]);
        out[i * 4] = p.r;
        out[i * 4 + 1] = p.g;
        out[i * 4 + 2] = p.b;
        out[i * 4 + 3] = p.a;
    }
    return out;
}

// Write callback for stb, which may deliver the file in several pieces; each is added to the end.
void appendToData(void* context, void* bytes, int size) {
    static_cast<ns::Data*>(context)->appendBytesLength(bytes, size_t(size));
}

} // namespace

Image::Image(int width, int height, std::vector<uint32_t> pixels)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(pixels)) {
    // Makes the buffer fit the size exactly, which pixelAt(), the drawing and the encoders rely
    // on. Missing pixels become transparent, surplus ones are cut, and negative sides have already
    // become 0.
    pixels_.resize(size_t(width_) * height_, 0);
}

namespace {

// The formats read, told by their first bytes; nothing else reaches a decoder.
const char* imageFormatOf(const ns::Data& data) {
    const uint8_t* b = data.bytes();
    size_t n = data.length();
    // Checks the length before comparing, so short data is never read past its end. The length is
    // passed along because a signature may contain a zero byte.
    auto starts = [&](const char* magic, size_t length, size_t at = 0) {
        return n >= at + length && std::memcmp(b + at, magic, length) == 0;
    };
    if (starts("\x89PNG\r\n\x1a\n", 8))
        return "png";
    if (starts("\xff\xd8\xff", 3))
        return "jpeg";
    if (starts("GIF87a", 6) || starts("GIF89a", 6))
        return "gif";
    if (starts("BM", 2))
        return "bmp";
    if (starts("II*\0", 4) || starts("MM\0*", 4))
        return "tiff";
    // RIFF is a container shared with other kinds of file, so the type that follows its size field
    // must match too.
    if (starts("RIFF", 4) && starts("WEBP", 4, 8))
        return "webp";
    return nullptr;
}

// A whole WebP file's canvas size from its first chunk (VP8X, VP8L or VP8),
// read here so that an oversized one never reaches the loader.
bool webpSize(const ns::Data& data, int& width, int& height) {
    const uint8_t* b = data.bytes();
    // The header fields read below end at byte 29, so 30 bytes cover all three layouts.
    if (data.length() < 30)
        return false;
    // Reads a little-endian number from its last byte down: 0x34 followed by 0x12 gives 0x1234.
    // The sum in the test that follows is made in 64 bits, so a size near the 32-bit limit cannot
    // wrap round.
    auto le = [b](size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | b[at + size_t(i)];
        return v;
    };
    // A file cut short decodes in part with the loader: it is no picture here.
    if (uint64_t(le(4, 4)) + 8 > data.length())
        return false;
    if (std::memcmp(b + 12, "VP8X", 4) == 0) {
        // This layout stores each side less one in three bytes, so 640 is stored as 639.
        width = int(le(24, 3)) + 1;
        height = int(le(27, 3)) + 1;
    } else if (std::memcmp(b + 12, "VP8L", 4) == 0 && b[20] == 0x2f) {
        // Two 14-bit fields, each side less one, with the width in the lowest bits.
        uint32_t bits = le(21, 4);
        width = int(bits & 0x3fff) + 1;
        height = int((bits >> 14) & 0x3fff) + 1;
    } else if (std::memcmp(b + 12, "VP8 ", 4) == 0 && b[23] == 0x9d && b[24] == 0x01 && b[25] == 0x2a) {
        // The sides are stored as they are here; the mask drops the two upper bits, which hold a
        // scaling hint. A stored 0 is possible, hence the test at the end.
        width = int(le(26, 2) & 0x3fff);
        height = int(le(28, 2) & 0x3fff);
    } else {
        return false;
    }
    return width > 0 && height > 0;
}

// Passed by address to the size callback, which reports back through it, so it has to outlive the
// loader.
struct Decoding {
    bool headerOnly = false; // stop once the size is known
    int width = 0, height = 0;
    bool tooLarge = false;
};

// Called by the loader once it knows the picture's size, before the pixels are decoded.
void onSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* decoding = static_cast<Decoding*>(data);
    decoding->width = width;
    decoding->height = height;
    // The product is taken in 64 bits: 70000 by 70000 is 4.9 billion, more than an int holds.
    decoding->tooLarge = width <= 0 || height <= 0 || int64_t(width) * height > Image::MaximumPixelCount;
    if (decoding->headerOnly || decoding->tooLarge) {
        gdk_pixbuf_loader_set_size(loader, 0, 0); // a size of 0 stops the loader here
        return;
    }
    int longest = std::max(width, height);
    if (longest > Image::MaximumDecodedSide) {
        // One factor for both sides keeps the proportions. A thin side could round to 0, as 1
        // pixel at k = 0.2 does, and 0 would stop the loader, so each is at least 1.
        double k = double(Image::MaximumDecodedSide) / longest;
        gdk_pixbuf_loader_set_size(loader, std::max(1, int(std::lround(width * k))),
                                   std::max(1, int(std::lround(height * k))));
    }
}

// Runs the format's loader over the bytes; the decoded picture when one came.
GdkPixbuf* runLoader(const ns::Data& data, Decoding& decoding) {
    const char* format = imageFormatOf(data);
    if (!format)
        return nullptr;
    if (std::strcmp(format, "webp") == 0) {
        int w = 0, h = 0;
        if (!webpSize(data, w, h))
            return nullptr;
        // The loader never sees this file, so its callback cannot fill in the result; the size and
        // the flag are set here for kindOfData().
        if (int64_t(w) * h > Image::MaximumPixelCount) {
            decoding.width = w;
            decoding.height = h;
            decoding.tooLarge = true;
            return nullptr;
        }
    }
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(format, nullptr);
    if (!loader)
        return nullptr;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(onSizePrepared), &decoding);
    bool written = gdk_pixbuf_loader_write(loader, data.bytes(), data.length(), nullptr);
    // Closing is needed even after a failed write, before the loader is released. It also reports
    // data that ended too early, so both results must be good for a picture to count.
    bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* pixbuf = nullptr;
    if (written && closed && !decoding.headerOnly && !decoding.tooLarge) {
        // The loader owns this pixbuf; the added reference keeps it alive after the loader is
        // released, and the caller must drop it.
        pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
        if (pixbuf)
            g_object_ref(pixbuf);
    }
    g_object_unref(loader);
    return pixbuf;
}

std::shared_ptr<Image> imageOfPixbuf(GdkPixbuf* pixbuf) {
    int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    // The conversion reads one byte per channel and three or four channels, so any other layout is
    // refused. The pixbuf stays the caller's in either case.
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (alpha ? 4 : 3) || w <= 0 || h <= 0)
        return nullptr;
    const guint8* rows = gdk_pixbuf_read_pixels(pixbuf);
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        // Rows may be padded, so each starts at a multiple of the stride. Pictures without alpha
        // are taken as opaque.
        const guint8* p = rows + size_t(y) * stride;
        for (int x = 0; x < w; ++x, p += channels)
            pixels[size_t(y) * w + x] = premultiply(p[0], p[1], p[2], alpha ? p[3] : 255);
    }
    return std::make_shared<Image>(w, h, std::move(pixels));
}

} // namespace

std::shared_ptr<Image> Image::imageWithData(const ns::Data& data) {
    Decoding decoding;
    GdkPixbuf* pixbuf = runLoader(data, decoding);
    if (!pixbuf)
        return nullptr;
    // A loader that kept its own size (an animation's first frame) is scaled here.
    int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    if (int longest = std::max(w, h); longest > MaximumDecodedSide) {
        double k = double(MaximumDecodedSide) / longest;
        GdkPixbuf* scaled =
            gdk_pixbuf_scale_simple(pixbuf, std::max(1, int(std::lround(w * k))),
                                    std::max(1, int(std::lround(h * k))), GDK_INTERP_BILINEAR);
        // Released before the check, so the original is freed even when scaling fails.
        g_object_unref(pixbuf);
        if (!scaled)
            return nullptr;
        pixbuf = scaled;
    }
    auto image = imageOfPixbuf(pixbuf);
    g_object_unref(pixbuf);
    return image;
}

// Looks at the size first and decodes in full only when it is acceptable. A header alone does not
// make an image: data with a good size that fails to decode is NotAnImage.
ImageDataKind Image::kindOfData(const ns::Data& data) {
    Decoding header;
    header.headerOnly = true;
    runLoader(data, header);
    // The size stays 0 when the format is unknown or the data ends before giving one.
    if (header.width <= 0 || header.height <= 0)
        return ImageDataKind::NotAnImage;
    if (header.tooLarge)
        return ImageDataKind::TooLarge;
    return imageWithData(data) ? ImageDataKind::Image : ImageDataKind::NotAnImage;
}

std::shared_ptr<Image> Image::imageWithContentsOfFile(const std::string& path) {
    auto data = ns::Data::dataWithContentsOfFile(path);
    return data ? imageWithData(*data) : nullptr;
}

std::optional<std::string> Image::bundlePathForImageNamed(const std::string& name) {
    std::string base = name, ext;
    // Splits at the last dot: "a.b.png" becomes "a.b" and "png". A name without an extension tries
    // the three below in order, so a png wins over a jpg of the same name.
    if (auto dot = name.rfind('.'); dot != std::string::npos) {
        base = name.substr(0, dot);
        ext = name.substr(dot + 1);
    }
    std::vector<std::string> exts =
        ext.empty() ? std::vector<std::string>{"png", "jpg", "jpeg"} : std::vector<std::string>{ext};
    for (const auto& e : exts)
        if (auto path = ns::Bundle::mainBundle().pathForResourceOfType(base, e))
            return path;
    return std::nullopt;
}

// Nothing is kept between calls: each one finds and decodes the file again.
std::shared_ptr<Image> Image::imageNamed(const std::string& name) {
    auto path = bundlePathForImageNamed(name);
    return path ? imageWithContentsOfFile(*path) : nullptr;
}

PixelRGBA Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    return unpremultiply(pixels_[size_t(y) * width_ + x]);
}

void Image::drawInRect(const Rect& rect) const {
    drawInRectBlendModeAlpha(rect, BlendMode::Normal, 1.0);
}

void Image::drawInRectBlendModeAlpha(const Rect& rect, BlendMode mode, double alpha) const {
    // Draws into the thread's current context, and does nothing when there is none.
    if (GraphicsContext* ctx = GraphicsGetCurrentContext())
        ctx->drawImage(*this, rect, mode, alpha);
}

std::shared_ptr<Image> Image::resizedImageInterpolationQuality(Size newSize,
                                                               InterpolationQuality quality) const {
    // Rounds to whole pixels, at least one each way, so 10.5 becomes 11 and 0.2 becomes 1.
    int w = std::max(1, int(std::lround(newSize.width)));
    int h = std::max(1, int(std::lround(newSize.height)));
    // With nothing to sample, the result is a transparent image of the new size; the constructor
    // fills the empty vector.
    if (width_ == 0 || height_ == 0)
        return std::make_shared<Image>(w, h, std::vector<uint32_t>{});
    std::vector<uint32_t> out(size_t(w) * h);
    // Premultiplied pixels resize correctly as four independent channels.
    stbir_filter filter = quality == InterpolationQuality::None  ? STBIR_FILTER_BOX
                          : quality == InterpolationQuality::Low ? STBIR_FILTER_TRIANGLE
                                                                 : STBIR_FILTER_MITCHELL;
    // Strides of 0 mean tightly packed rows. No alpha channel is named, as the colours are already
    // weighted by it, and the order of the bytes does not matter because all four are treated
    // alike.
    stbir_resize_uint8_generic(reinterpret_cast<const unsigned char*>(pixels_.data()), width_, height_, 0,
                               reinterpret_cast<unsigned char*>(out.data()), w, h, 0, 4,
                               STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, filter, STBIR_COLORSPACE_LINEAR,
                               nullptr);
    return std::make_shared<Image>(w, h, std::move(out));
}

// An image without pixels gives empty data, which callers can test for.
ns::Data ImagePNGRepresentation(const Image& image) {
    ns::Data out;
    if (image.pixelWidth() == 0 || image.pixelHeight() == 0)
        return out;
    auto rgba = toRGBA(image);
    stbi_write_png_to_func(appendToData, &out, image.pixelWidth(), image.pixelHeight(), 4, rgba.data(),
                           image.pixelWidth() * 4);
    return out;
}

ns::Data ImageJPEGRepresentation(const Image& image, double quality) {
    ns::Data out;
    if (image.pixelWidth() == 0 || image.pixelHeight() == 0)
        return out;
    auto rgba = toRGBA(image);
    // Maps 0 to 1 onto the writer's scale, so 0.8 gives 80; values outside are held to 1 and 100.
    int q = std::clamp(int(std::lround(quality * 100)), 1, 100);
    // JPEG carries no alpha, so the writer ignores the fourth byte of each pixel.
    stbi_write_jpg_to_func(appendToData, &out, image.pixelWidth(), image.pixelHeight(), 4, rgba.data(), q);
    return out;
}

} // namespace ui
