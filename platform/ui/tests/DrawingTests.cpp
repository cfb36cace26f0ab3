#include "ui/GraphicsContext.h"
#include "ui/Image.h"

#include <gtest/gtest.h>

namespace {

const ui::PixelRGBA yellow{255, 255, 0, 255};
const ui::PixelRGBA none{0, 0, 0, 0};

// Strokes one segment as the home screen's drawing does: round caps, 16 points, yellow, normal blend.
std::shared_ptr<ui::Image> stroke(ui::Point from, ui::Point to) {
    ui::GraphicsBeginImageContext(ui::Size{100, 60});
    ui::GraphicsContext* ctx = ui::GraphicsGetCurrentContext();
    ui::ContextMoveToPoint(ctx, from.x, from.y);
    ui::ContextAddLineToPoint(ctx, to.x, to.y);
    ui::ContextSetLineCap(ctx, ui::LineCap::Round);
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
    uint32_t v = (uint32_t(p.a) << 24) | (uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b; // opaque only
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
    for (auto [x, y] : std::vector<std::pair<int, int>>{{56, 36}, {59, 30}, {50, 39}, {43, 23}})
        EXPECT_EQ(image->pixelAt(x, y), none) << x << "," << y;
}

TEST(Drawing, ImagesDrawIntoRectsWithBlendAndAlphaAndMerge) {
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
    EXPECT_EQ(half.r, 255);
    EXPECT_EQ(merged->pixelAt(50, 50), none);
    // Drawing into a rectangle scales the image into it.
    ui::GraphicsBeginImageContext(ui::Size{200, 120});
    dot->drawInRect(ui::Rect(0, 0, 200, 120));
    auto big = ui::GraphicsGetImageFromCurrentImageContext();
    ui::GraphicsEndImageContext();
    EXPECT_EQ(big->pixelAt(100 + 12, 60), yellow);
}

TEST(Drawing, PngAndJpegEncodeAndDecodeAndOtherBytesAreNoImage) {
    auto image = stroke({20, 30}, {80, 30});
    auto png = ui::ImagePNGRepresentation(*image);
    auto back = ui::Image::imageWithData(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->premultipliedPixels(), image->premultipliedPixels());

    auto photo = solid(64, 48, {200, 40, 40, 255});
    auto good = ui::ImageJPEGRepresentation(*photo, 0.9);
    auto poor = ui::ImageJPEGRepresentation(*stroke({0, 0}, {100, 60}), 0.1);
    ASSERT_GT(good.length(), 0u);
    auto decoded = ui::Image::imageWithData(good);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), (ui::Size{64, 48}));
    EXPECT_NEAR(decoded->pixelAt(10, 10).r, 200, 6);
    EXPECT_LT(poor.length(), ui::ImageJPEGRepresentation(*stroke({0, 0}, {100, 60}), 1.0).length());

    EXPECT_FALSE(ui::Image::imageWithData(ns::Data::fromString("%PDF-1.4 not a picture")));
    EXPECT_FALSE(ui::Image::imageWithData(ns::Data()));
}

TEST(Drawing, ResizingScalesToTheGivenPixelSize) {
    auto wide = solid(1000, 500, {10, 200, 30, 255});
    auto small = wide->resizedImageInterpolationQuality(ui::Size{200, 100}, ui::InterpolationQuality::High);
    EXPECT_EQ(small->size(), (ui::Size{200, 100}));
    EXPECT_EQ(small->pixelAt(100, 50), (ui::PixelRGBA{10, 200, 30, 255}));
}
