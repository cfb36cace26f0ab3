#pragma once
// A bitmap image at one pixel per point. Pixels are kept premultiplied, 32 bits each
// (alpha in the top byte, then red, green, blue), the layout the drawing contexts use.

#include "foundation/Data.h"
#include "ui/Geometry.h"
#include "ui/Types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// One pixel as 8-bit components, not premultiplied.
struct PixelRGBA {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const PixelRGBA&) const = default;
};

enum class ImageDataKind { NotAnImage, Image, TooLarge };

class Image {
public:
    // An image of the given pixels (premultiplied ARGB, row after row, width × height values).
    Image(int width, int height, std::vector<uint32_t> pixels);

    // Pictures are decoded through one path, for showing and for checking
    // downloads: PNG, JPEG, GIF (its first frame), BMP, TIFF and WebP, told by
    // their first bytes. The header's size is read before any pixel: a picture
    // of more than MaximumPixelCount pixels is refused undecoded, and one
    // longer than MaximumDecodedSide on a side is decoded scaled down to it
    // (keeping its aspect), so no file makes one picture cost more than about
    // 200 MB while decoding and 64 MB once decoded (docs/media.md).
    static constexpr int64_t MaximumPixelCount = 50'000'000;
    static constexpr int MaximumDecodedSide = 4096;

    // The picture the bytes hold; none for bytes that are no image (or a damaged
    // one) and for a picture beyond the pixel limit.
    static std::shared_ptr<Image> imageWithData(const ns::Data& data);
    // What the bytes hold: a picture that decodes, one whose header is sound but
    // whose size is beyond the limit (never decoded), or no picture.
    static ImageDataKind kindOfData(const ns::Data& data);
    static std::shared_ptr<Image> imageWithContentsOfFile(const std::string& path);
    // A picture of the main bundle by name ("logo", "logo.png"); PNG first, then JPEG.
    static std::shared_ptr<Image> imageNamed(const std::string& name);
    // The bundle file imageNamed reads for that name, if there is one.
    static std::optional<std::string> bundlePathForImageNamed(const std::string& name);

    Size size() const { return Size{double(width_), double(height_)}; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    const std::vector<uint32_t>& premultipliedPixels() const { return pixels_; }
    PixelRGBA pixelAt(int x, int y) const;

    // Draws into the current image context (see GraphicsContext.h); nothing without one.
    void drawInRect(const Rect& rect) const;
    void drawInRectBlendModeAlpha(const Rect& rect, BlendMode mode, double alpha) const;

    // A copy scaled to the size (in pixels, rounded), with the given interpolation quality.
    std::shared_ptr<Image> resizedImageInterpolationQuality(Size newSize, InterpolationQuality quality) const;

private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

// Encodings of an image.
ns::Data ImagePNGRepresentation(const Image& image);
// quality from 0 (smallest) to 1 (best).
ns::Data ImageJPEGRepresentation(const Image& image, double quality);

} // namespace ui
