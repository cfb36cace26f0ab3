#include "ui/Image.h"

#include "foundation/Bundle.h"
#include "ui/GraphicsContext.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

uint32_t premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto pm = [a](uint8_t c) { return uint32_t((c * a + 127) / 255); };
    return (uint32_t(a) << 24) | (pm(r) << 16) | (pm(g) << 8) | pm(b);
}

PixelRGBA unpremultiply(uint32_t v) {
    uint8_t a = v >> 24;
    if (a == 0)
        return {0, 0, 0, 0};
    auto un = [a](uint32_t c) { return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
    return {un((v >> 16) & 0xff), un((v >> 8) & 0xff), un(v & 0xff), a};
}

std::vector<uint8_t> toRGBA(const Image& image) {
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

void appendToData(void* context, void* bytes, int size) {
    static_cast<ns::Data*>(context)->appendBytesLength(bytes, size_t(size));
}

} // namespace

Image::Image(int width, int height, std::vector<uint32_t> pixels)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(pixels)) {
    pixels_.resize(size_t(width_) * height_, 0);
}

std::shared_ptr<Image> Image::imageWithData(const ns::Data& data) {
    if (data.length() == 0 || data.length() > size_t(INT32_MAX))
        return nullptr;
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(data.bytes(), int(data.length()), &w, &h, &channels, 4);
    if (!rgba)
        return nullptr;
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = premultiply(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]);
    stbi_image_free(rgba);
    return std::make_shared<Image>(w, h, std::move(pixels));
}

std::shared_ptr<Image> Image::imageWithContentsOfFile(const std::string& path) {
    auto data = ns::Data::dataWithContentsOfFile(path);
    return data ? imageWithData(*data) : nullptr;
}

std::optional<std::string> Image::bundlePathForImageNamed(const std::string& name) {
    std::string base = name, ext;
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
    if (GraphicsContext* ctx = GraphicsGetCurrentContext())
        ctx->drawImage(*this, rect, mode, alpha);
}

std::shared_ptr<Image> Image::resizedImageInterpolationQuality(Size newSize,
                                                               InterpolationQuality quality) const {
    int w = std::max(1, int(std::lround(newSize.width)));
    int h = std::max(1, int(std::lround(newSize.height)));
    if (width_ == 0 || height_ == 0)
        return std::make_shared<Image>(w, h, std::vector<uint32_t>{});
    std::vector<uint32_t> out(size_t(w) * h);
    // Premultiplied pixels resize correctly as four independent channels.
    stbir_filter filter = quality == InterpolationQuality::None  ? STBIR_FILTER_BOX
                          : quality == InterpolationQuality::Low ? STBIR_FILTER_TRIANGLE
                                                                 : STBIR_FILTER_MITCHELL;
    stbir_resize_uint8_generic(reinterpret_cast<const unsigned char*>(pixels_.data()), width_, height_, 0,
                               reinterpret_cast<unsigned char*>(out.data()), w, h, 0, 4,
                               STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, filter, STBIR_COLORSPACE_LINEAR,
                               nullptr);
    return std::make_shared<Image>(w, h, std::move(out));
}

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
    int q = std::clamp(int(std::lround(quality * 100)), 1, 100);
    stbi_write_jpg_to_func(appendToData, &out, image.pixelWidth(), image.pixelHeight(), 4, rgba.data(), q);
    return out;
}

} // namespace ui
