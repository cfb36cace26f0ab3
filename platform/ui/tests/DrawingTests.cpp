/*
 * Tests drawing and image handling by reading single pixels back from finished images. The stroke
 * helper draws one segment in its own context and returns the picture, while solid builds a
 * one-colour image straight from packed pixels with no context. The tests feed these images to
 * blending, scaling, PNG and JPEG encoding and resizing, then compare the results with points and
 * colours worked out by hand. Decoding is checked both with embedded bytes and with bytes encoded
 * on the spot. A context has to be begun before drawing, and its image fetched before the context
 * is ended.
 */
#include "ui/GraphicsContext.h"
#include "ui/Image.h"
#include "ui/tests/PngHeader.h"

#include <gtest/gtest.h>

namespace {

const ui::PixelRGBA yellow{255, 255, 0, 255};
const ui::PixelRGBA none{0, 0, 0, 0};

// Strokes one segment as the home screen's drawing does: round caps, 16 points, yellow, normal blend.
std::shared_ptr<ui::Image> stroke(ui::Point from, ui::Point to) {
    // The begun context becomes the current one, which the next line fetches. The image must be
    // taken before the matching end call, which leaves no current context behind.
    ui::GraphicsBeginImageContext(ui::Size{100, 60});
    ui::GraphicsContext* ctx = ui::GraphicsGetCurrentContext();
    ui::ContextMoveToPoint(ctx, from.x, from.y);
    ui::ContextAddLineToPoint(ctx, to.x, to.y);
    ui::ContextSetLineCap(ctx, ui::LineCap::Round);
    // A width of 16 reaches 8 points to either side of the segment, and a round cap adds a half
    // circle of radius 8 beyond each end. The points expected by the tests rest on this 8.
    ui::ContextSetLineWidth(ctx, 16);
    ui::ContextSetRGBStrokeColor(ctx, 1, 1, 0, 1);
    ui::ContextSetBlendMode(ctx, ui::BlendMode::Normal);
    ui::ContextStrokePath(ctx);
    ui::ContextFlush(ctx);
    auto image = ui::GraphicsGetImageFromCurrentImageContext();
    ui::GraphicsEndImageContext();
    return image;
}

std::shared_ptr<ui::Image> solid(int w, int h, ui::PixelRGBA p) {
    // Alpha goes in the top byte, then red, green and blue, so {200, 40, 40, 255} becomes
    // 0xFFC82828. The colour is not multiplied by alpha, which makes no difference at 255.
    uint32_t v = (uint32_t(p.a) << 24) | (uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b; // opaque only
    // Widening w before the multiplication keeps the pixel count from overflowing int.
    return std::make_shared<ui::Image>(w, h, std::vector<uint32_t>(size_t(w) * h, v));
}

} // namespace

TEST(Drawing, ARoundCappedLineCoversItsWidthAndCapsButNoMore) {
    auto image = stroke({20, 30}, {80, 30});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (ui::Size{100, 60}));
    struct Case {
        int x, y;
        ui::PixelRGBA expected;
    };
    // The line covers y 22 to 38 and, with its caps, x 12 to 88. The point (13, 23) is 7 away from
    // the end (20, 30) on both axes, about 9.9 in all and so beyond the radius of 8; a square cap
    // would have covered it.
    for (auto c : std::vector<Case>{{50, 30, yellow},
                                    {50, 23, yellow},
                                    {50, 36, yellow},
                                    {50, 40, none},
                                    {50, 19, none},
                                    {14, 30, yellow},
                                    {85, 30, yellow},
                                    {10, 30, none},
                                    {90, 30, none},
                                    {13, 23, none}})
        EXPECT_EQ(image->pixelAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_FALSE(ui::GraphicsGetCurrentContext()) << "the context ended";
}

TEST(Drawing, AZeroLengthStrokeLeavesARoundDotOfTheLineWidth) {
    auto image = stroke({50, 30}, {50, 30});
    for (auto [x, y] : std::vector<std::pair<int, int>>{{50, 30}, {56, 30}, {50, 23}, {44, 30}})
        EXPECT_EQ(image->pixelAt(x, y), yellow) << x << "," << y;
    // (56, 36) is 6 away on both axes, about 8.5 from the centre, so it is empty beside a round
    // dot but would be filled in a square one.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{56, 36}, {59, 30}, {50, 39}, {43, 23}})
        EXPECT_EQ(image->pixelAt(x, y), none) << x << "," << y;
}

TEST(Drawing, ImagesDrawIntoRectsWithBlendAndAlphaAndMerge) {
    // The dot covers y 22 to 38 and the line y 2 to 18, so they do not overlap and a merged pixel
    // shows one source at most.
    auto dot = stroke({50, 30}, {50, 30});
    auto line = stroke({10, 10}, {90, 10});
    ui::GraphicsBeginImageContext(ui::Size{100, 60});
    line->drawInRectBlendModeAlpha(ui::Rect(0, 0, 100, 60), ui::BlendMode::Normal, 1.0);
    dot->drawInRectBlendModeAlpha(ui::Rect(0, 0, 100, 60), ui::BlendMode::Normal, 0.5);
    auto merged = ui::GraphicsGetImageFromCurrentImageContext();
    ui::GraphicsEndImageContext();
    EXPECT_EQ(merged->pixelAt(50, 10), yellow);
    auto half = merged->pixelAt(50, 30);
    EXPECT_NEAR(half.a, 128, 2);
    // Red stays at 255 although alpha is halved, because pixelAt gives the colour without alpha
    // multiplied in; a premultiplied red would be about 128.
    EXPECT_EQ(half.r, 255);
    EXPECT_EQ(merged->pixelAt(50, 50), none);
    // Drawing into a rectangle scales the image into it.
    ui::GraphicsBeginImageContext(ui::Size{200, 120});
    dot->drawInRect(ui::Rect(0, 0, 200, 120));
    auto big = ui::GraphicsGetImageFromCurrentImageContext();
    ui::GraphicsEndImageContext();
    // At twice the size the dot is centred on (100, 60) with radius 16. A point 12 to the right is
    // inside it, but would be outside the unscaled radius of 8.
    EXPECT_EQ(big->pixelAt(100 + 12, 60), yellow);
}

TEST(Drawing, PngAndJpegEncodeAndDecodeAndOtherBytesAreNoImage) {
    auto image = stroke({20, 30}, {80, 30});
    auto png = ui::ImagePNGRepresentation(*image);
    auto back = ui::Image::imageWithData(png);
    ASSERT_TRUE(back);
    // PNG is lossless, so the stored pixels are compared exactly, over the whole picture and not
    // at chosen points.
    EXPECT_EQ(back->premultipliedPixels(), image->premultipliedPixels());

    auto photo = solid(64, 48, {200, 40, 40, 255});
    auto good = ui::ImageJPEGRepresentation(*photo, 0.9);
    auto poor = ui::ImageJPEGRepresentation(*stroke({0, 0}, {100, 60}), 0.1);
    ASSERT_GT(good.length(), 0u);
    auto decoded = ui::Image::imageWithData(good);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), (ui::Size{64, 48}));
    EXPECT_NEAR(decoded->pixelAt(10, 10).r, 200, 6);
    // Both sizes come from the same picture, so the quality setting alone makes the difference.
    EXPECT_LT(poor.length(), ui::ImageJPEGRepresentation(*stroke({0, 0}, {100, 60}), 1.0).length());

    EXPECT_FALSE(ui::Image::imageWithData(ns::Data::fromString("%PDF-1.4 not a picture")));
    EXPECT_FALSE(ui::Image::imageWithData(ns::Data()));
}

TEST(Drawing, ResizingScalesToTheGivenPixelSize) {
    auto wide = solid(1000, 500, {10, 200, 30, 255});
    auto small = wide->resizedImageInterpolationQuality(ui::Size{200, 100}, ui::InterpolationQuality::High);
    EXPECT_EQ(small->size(), (ui::Size{200, 100}));
    // Scaling mixes pixels of one colour here, so the result can be compared exactly.
    EXPECT_EQ(small->pixelAt(100, 50), (ui::PixelRGBA{10, 200, 30, 255}));
}

namespace {

ns::Data bytesOf(const std::string& text) {
    return ns::Data::fromString(text);
}

using uitest::pngHeaderOnly;

} // namespace

TEST(Drawing, EveryFormatOfThePlatformDecodesThroughOnePath) {
    // A 3 × 2 picture of one colour (200, 40, 90) in each format; GIF's is 1 × 1 red.
    struct Case {
        const char* format;
        // The literals below contain zero bytes, so they are built with an explicit length;
        // without it the string would stop at the first zero.
        std::string bytes;
        int width, height;
        ui::PixelRGBA colour;
        int tolerance;
    } cases[] = {
        {"tiff",
         std::string("\x49\x49\x2a\x00\x1a\x00\x00\x00\xc8\x28\x5a\xc8\x28\x5a\xc8\x28\x5a\xc8\x28\x5a\xc8"
                     "\x28\x5a\xc8"
                     "\x28\x5a\x0b\x00\x00\x01\x03\x00\x01\x00\x00\x00\x03\x00\x00\x00\x01\x01\x03\x00\x01"
                     "\x00\x00\x00"
                     "\x02\x00\x00\x00\x02\x01\x03\x00\x03\x00\x00\x00\xa4\x00\x00\x00\x03\x01\x03\x00\x01"
                     "\x00\x00\x00"
                     "\x01\x00\x00\x00\x06\x01\x03\x00\x01\x00\x00\x00\x02\x00\x00\x00\x0a\x01\x03\x00\x01"
                     "\x00\x00\x00"
                     "\x01\x00\x00\x00\x11\x01\x04\x00\x01\x00\x00\x00\x08\x00\x00\x00\x15\x01\x03\x00\x01"
                     "\x00\x00\x00"
                     "\x03\x00\x00\x00\x16\x01\x03\x00\x01\x00\x00\x00\x02\x00\x00\x00\x17\x01\x04\x00\x01"
                     "\x00\x00\x00"
                     "\x12\x00\x00\x00\x1c\x01\x03\x00\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x08"
                     "\x00\x08\x00"
                     "\x08\x00",
                     170),
         3,
         2,
         {200, 40, 90, 255},
         0},
        {"bmp",
         std::string("\x42\x4d\x4e\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x03\x00\x00"
                     "\x00\x02\x00"
                     "\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00\x18\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                     "\x00\x00\x00"
                     "\x00\x00\x00\x00\x00\x00\x5a\x28\xc8\x5a\x28\xc8\x5a\x28\xc8\x00\x00\x00\x5a\x28\xc8"
                     "\x5a\x28\xc8"
                     "\x5a\x28\xc8\x55\x00\x00",
                     78),
         3,
         2,
         {200, 40, 90, 255},
         0},
        {"webp",
         std::string("\x52\x49\x46\x46\x3a\x00\x00\x00\x57\x45\x42\x50\x56\x50\x38\x20\x2e\x00\x00\x00\x70"
                     "\x01\x00\x9d"
                     "\x01\x2a\x03\x00\x02\x00\x00\x00\x00\x25\xa0\x02\x74\x01\x75\x00\x00\xfe\xfe\xa5\x74"
                     "\x41\xf1\x72"
                     "\xff\xff\x57\x39\xff\xff\x57\x39\xff\xff\x57\x39\xff\xd5\x9a\x00\x00\x00",
                     66),
         3,
         2,
         {200, 40, 90, 255},
         8},
        {"gif",
         std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01"
                     "\x00\x00\x02\x02"
                     "D\x01\x00;",
                     35),
         1,
         1,
         {255, 0, 0, 255},
         0},
        {"png", "", 3, 2, {200, 40, 90, 255}, 0},
        {"jpeg", "", 3, 2, {200, 40, 90, 255}, 12},
    };
    // The PNG and JPEG rows get their bytes by position, counted from zero, so a row added before
    // them shifts these two indexes.
    cases[4].bytes = ui::ImagePNGRepresentation(*solid(3, 2, {200, 40, 90, 255})).toString();
    cases[5].bytes = ui::ImageJPEGRepresentation(*solid(3, 2, {200, 40, 90, 255}), 1.0).toString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        auto data = bytesOf(c.bytes);
        EXPECT_EQ(ui::Image::kindOfData(data), ui::ImageDataKind::Image);
        auto image = ui::Image::imageWithData(data);
        // A failed assertion leaves the whole test, so the formats after this one are not tried.
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixelWidth(), c.width);
        EXPECT_EQ(image->pixelHeight(), c.height);
        auto p = image->pixelAt(c.width - 1, c.height - 1);
        EXPECT_NEAR(p.r, c.colour.r, c.tolerance);
        EXPECT_NEAR(p.g, c.colour.g, c.tolerance);
        EXPECT_NEAR(p.b, c.colour.b, c.tolerance);
        EXPECT_EQ(p.a, 255);
        // Cut short, the same bytes are no picture.
        auto cut = bytesOf(c.bytes.substr(0, c.bytes.size() / 2));
        // Halving keeps 85 of the TIFF's 170 bytes and 17 of the GIF's 35. The start of the data
        // is intact, so recognising a format by its first bytes is not enough to pass.
        EXPECT_FALSE(ui::Image::imageWithData(cut));
        EXPECT_EQ(ui::Image::kindOfData(cut), ui::ImageDataKind::NotAnImage);
    }
    for (const char* other :
         {"", "%PDF-1.4", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "P3 1 1 255 0 0 0"})
        EXPECT_EQ(ui::Image::kindOfData(bytesOf(other)), ui::ImageDataKind::NotAnImage) << other;
}

TEST(Drawing, APictureBeyondThePixelLimitIsRefusedFromItsHeaderAndALongOneIsDecodedScaled) {
    struct Case {
        const char* what;
        std::string bytes;
    } oversized[] = {
        {"png 16000 x 16000", pngHeaderOnly(16000, 16000)},
        {"png 7072 x 7072, just beyond the limit", pngHeaderOnly(7072, 7072)},
        {"webp 16000 x 16000",
         std::string("RIFF\x16\x00\x00\x00WEBPVP8X\x0a\x00\x00\x00\x00\x00\x00\x00\x7f\x3e\x00\x7f\x3e\x00",
                     30)},
    };
    for (const auto& c : oversized) {
        // imageWithData gives null for oversized data and for data that is no picture, so
        // kindOfData is what tells the two apart.
        EXPECT_EQ(ui::Image::kindOfData(bytesOf(c.bytes)), ui::ImageDataKind::TooLarge) << c.what;
        EXPECT_FALSE(ui::Image::imageWithData(bytesOf(c.bytes))) << c.what;
    }
    // Within the limit but longer than a decoded side may be: scaled down, keeping its aspect.
    auto longPicture = ui::ImagePNGRepresentation(*solid(5000, 100, {10, 200, 30, 255}));
    EXPECT_EQ(ui::Image::kindOfData(longPicture), ui::ImageDataKind::Image);
    auto decoded = ui::Image::imageWithData(longPicture);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), ui::Image::MaximumDecodedSide);
    // The height is 100 scaled by MaximumDecodedSide / 5000 and rounded, so this number has to
    // follow if that constant changes.
    EXPECT_EQ(decoded->pixelHeight(), 82);
    EXPECT_NEAR(decoded->pixelAt(2000, 40).g, 200, 2);
}
