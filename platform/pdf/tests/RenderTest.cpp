/*
 * Draws small PDF files built in memory and checks the resulting pixels, image sizes, links and
 * refusals. The fixture opens a two-page document for the geometry and link tests; the thread and
 * limit tests open their own. Expected positions are in points from the page's top-left corner,
 * while the PDF source counts y from the bottom, so the numbers in the document text and in the
 * checks differ by that flip.
 */
#include "foundation/Log.h"
#include "pdf/Document.h"
#include "pdf/TestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string pdfFile(const std::vector<std::string>& objects) {
    return pdf::testPDFFile(objects);
}

// Length counts the content alone; the line break before "endstream" is not part of it.
std::string stream(const std::string& content) {
    return "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

// A two-page document: page 1 (200 × 100 points) has a black square at (20, 10) of
// 30 × 30 points (from the top-left corner) and three links; page 2 (300 × 400) is
// the named destination "second". PDF's own y axis goes up from the bottom.
std::string twoPageDocument() {
    // An object's number is its place in this list, counted from 1, and references such as "5 0 R"
    // rely on it, so inserting one shifts all that follow. Adjacent literals without a comma form
    // one object. The square's lower edge is at y = 60 and it is 30 high, so its top is 100 - 60 -
    // 30 = 10 points below the page's top.
    return pdfFile({
        "<< /Type /Catalog /Pages 2 0 R /Names << /Dests 9 0 R >> >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 5 0 R /Annots [6 0 R 7 0 R 8 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Contents 10 0 R >>",
        stream("0 0 0 rg 20 60 30 30 re f"),
        "<< /Type /Annot /Subtype /Link /Rect [100 70 140 90] /Border [0 0 0]"
        " /A << /S /URI /URI (https://example.org/leaflet) >> >>",
        "<< /Type /Annot /Subtype /Link /Rect [100 30 140 50] /Border [0 0 0] /Dest [4 0 R /Fit] >>",
        "<< /Type /Annot /Subtype /Link /Rect [150 30 190 50] /Border [0 0 0]"
        " /A << /S /GoTo /D (second) >> >>",
        "<< /Names [(second) [4 0 R /Fit]] >>",
        stream(""),
    });
}

// Leaves some room for colour conversion, but the pixel must be fully opaque.
bool isBlack(ui::PixelRGBA p) {
    return p.r < 40 && p.g < 40 && p.b < 40 && p.a == 255;
}
bool isWhite(ui::PixelRGBA p) {
    return p.r > 215 && p.g > 215 && p.b > 215 && p.a == 255;
}

// Opens a new document for each test; when that fails, the fatal assertion in SetUp keeps the test
// body from running with a null one.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc = pdf::Document::openData(twoPageDocument());
        ASSERT_TRUE(doc);
    }
    std::shared_ptr<pdf::Document> doc;
};

} // namespace

TEST_F(RenderTest, PagesHaveTheirOwnSizes) {
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(doc->pageSize(0), (ui::Size{200, 100}));
    EXPECT_EQ(doc->pageSize(1), (ui::Size{300, 400}));
    EXPECT_EQ(doc->pageSize(2), (ui::Size{}));
    EXPECT_EQ(doc->pageSize(-1), (ui::Size{}));
}

TEST_F(RenderTest, PageContentLandsAtItsPlaceAtEveryScale) {
    struct Case {
        double scale;
        int width, height;
    };
    for (Case c : {Case{1, 200, 100}, Case{2, 400, 200}, Case{0.5, 100, 50}}) {
        auto image = doc->renderPage(0, c.scale);
        ASSERT_TRUE(image) << c.scale;
        EXPECT_EQ(image->pixelWidth(), c.width);
        EXPECT_EQ(image->pixelHeight(), c.height);
        // Turns page points into pixels, so the same places are checked at each scale: (35, 25) is
        // pixel (70, 50) at 2 and (17, 12) at 0.5. The points lie well away from the square's
        // edges, where smoothing would blur the colour.
        auto at = [&](double x, double y) { return image->pixelAt(int(x * c.scale), int(y * c.scale)); };
        EXPECT_TRUE(isBlack(at(35, 25))) << c.scale;  // inside the square
        EXPECT_TRUE(isWhite(at(60, 25))) << c.scale;  // right of it
        EXPECT_TRUE(isWhite(at(35, 60))) << c.scale;  // below it: y goes down
        EXPECT_TRUE(isWhite(at(150, 80))) << c.scale; // a link draws nothing
    }
}

TEST_F(RenderTest, ARegionStartsAtItsTopLeftCornerAndIsClippedToThePage) {
    auto image = doc->renderPageRegion(0, ui::Rect(10, 0, 40, 40), 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 80);
    EXPECT_EQ(image->pixelHeight(), 80);
    EXPECT_TRUE(isWhite(image->pixelAt(5, 5)));   // page (12.5, 2.5)
    EXPECT_TRUE(isBlack(image->pixelAt(30, 30))); // page (25, 15)

    // The page ends at (200, 100), so of the 50 × 50 region only 20 × 10 points remain.
    auto clipped = doc->renderPageRegion(0, ui::Rect(180, 90, 50, 50), 1);
    ASSERT_TRUE(clipped);
    EXPECT_EQ(clipped->pixelWidth(), 20);
    EXPECT_EQ(clipped->pixelHeight(), 10);

    EXPECT_FALSE(doc->renderPageRegion(0, ui::Rect(300, 0, 10, 10), 1));
    EXPECT_FALSE(doc->renderPage(5, 1));
    EXPECT_FALSE(doc->renderPage(0, 0));
    // Images too large to draw: nothing, whatever the scale.
    EXPECT_FALSE(doc->renderPage(0, 1000));
    // The sizes are compared as doubles before they become ints, so even 200 × 1e300 is refused
    // without an overflowing conversion. NaN is caught earlier, since it is not greater than zero.
    EXPECT_FALSE(doc->renderPage(0, 1e300));
    EXPECT_FALSE(doc->renderPage(0, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(doc->renderPage(0, std::numeric_limits<double>::quiet_NaN()));
    // One point at this scale is 40000 pixels, more than the 32767 a side may have, however small
    // the region.
    EXPECT_FALSE(doc->renderPageRegion(0, ui::Rect(0, 0, 1, 1), 40000));
    // The scale alone is no reason to refuse: this gives 30000 × 30 pixels, within both limits.
    // Rendering subtracts 1e-9 before rounding up, so a tiny error above 30 doesn't add a row.
    auto small = doc->renderPageRegion(0, ui::Rect(0, 0, 1, 0.001), 30000);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->pixelWidth(), 30000);
    EXPECT_EQ(small->pixelHeight(), 30);
}

TEST_F(RenderTest, LinksAreReportedWithTheirTargetsAndAreas) {
    auto links = doc->pageLinks(0);
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].kind, pdf::Link::Kind::URI);
    EXPECT_EQ(links[0].uri, "https://example.org/leaflet");
    EXPECT_NEAR(links[0].area.minX(), 100, 0.5);
    // The link's upper edge is y = 90 in the PDF, which is 100 - 90 = 10 from the top.
    EXPECT_NEAR(links[0].area.minY(), 10, 0.5);
    EXPECT_NEAR(links[0].area.width(), 40, 0.5);
    EXPECT_NEAR(links[0].area.height(), 20, 0.5);

    EXPECT_EQ(links[1].kind, pdf::Link::Kind::Page);
    EXPECT_EQ(links[1].page, 1);
    EXPECT_NEAR(links[1].area.minY(), 50, 0.5);

    EXPECT_EQ(links[2].kind, pdf::Link::Kind::Named);
    EXPECT_EQ(links[2].name, "second");
    // The name table leads "second" to object 4, the second page: poppler counts it as 2, the link
    // as 1.
    EXPECT_EQ(links[2].page, 1);

    EXPECT_TRUE(doc->pageLinks(1).empty());
    EXPECT_TRUE(doc->pageLinks(7).empty());
}

// Each thread opens its own document and draws at the same moment; the sanitized build checks
// that this leaves nothing behind (the first drawing in a process sets up state that poppler
// shares between documents).
TEST(RenderThreads, FirstPagesDrawnOnManyThreadsAtOnceAllComeOut) {
    // The counter starts at the number of threads, and each lowers it once its document is open,
    // then spins until it reaches zero, so the drawings start together. It is lowered even when
    // opening fails, or the others would wait forever. Each thread writes only its own int in the
    // results, which needs no lock.
    constexpr int kThreads = 8;
    std::atomic<int> waiting{kThreads};
    std::vector<int> drawn(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            auto doc = pdf::Document::openData(twoPageDocument());
            waiting.fetch_sub(1);
            while (waiting.load() > 0)
                std::this_thread::yield();
            auto image = doc ? doc->renderPage(0, 1) : nullptr;
            drawn[t] = image && isBlack(image->pixelAt(30, 20)) ? 1 : 0;
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 1), kThreads);
}

// Two limits are at work: the size of the image to be made, and the size declared by the largest
// picture in the document, which counts only for pages that show pictures.
TEST(RenderLimit, APageCostsAtMostItsPixelLimit) {
    // The declared size is independent of the bytes that follow, so a picture of 49 million pixels
    // takes only 16 bytes here.
    auto image = [](int side, const std::string& bytes) {
        return "<< /Type /XObject /Subtype /Image /Width " + std::to_string(side) + " /Height " +
               std::to_string(side) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Length " +
               std::to_string(bytes.size()) + " >>\nstream\n" + bytes + "\nendstream";
    };
    // Page 1 shows the picture (object 6), page 2 only a square; each page 300 x 400 points.
    auto document = [&](const std::string& picture) {
        return pdfFile(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Resources << /XObject << /Im 6 0 R "
             ">> >> /Contents 5 0 R >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Contents 7 0 R >>",
             stream("q 300 0 0 400 0 0 cm /Im Do Q"), picture, stream("0 0 0 rg 20 340 40 40 re f")});
    };
    // Pages are 0-based. At scale 0.2 the first page would be only 60 × 80 pixels, so its refusal
    // comes from the picture alone. The second page shows no picture, so the output size decides:
    // 5700 × 7600 = 43,320,000 pixels at 19 is too many, 3000 × 4000 = 12,000,000 at 10 is not.
    struct Case {
        const char* name;
        std::string picture;
        int page;
        double scale;
        bool drawn;
    } cases[] = {
        {"a small picture", image(2, std::string(4, '\0')), 0, 1, true},
        // Declared beyond the limit (7,000 x 7,000): never handed to poppler to decode.
        {"a picture beyond the limit", image(7000, std::string(16, '\0')), 0, 0.2, false},
        {"another page of that document", image(7000, std::string(16, '\0')), 1, 1, true},
        {"an image of 43 million pixels", image(2, std::string(4, '\0')), 1, 19, false},
        {"an image within the limit", image(2, std::string(4, '\0')), 1, 10, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = pdf::Document::openData(document(c.picture));
        ASSERT_TRUE(doc);
        ns::LogCapture log(true);
        EXPECT_EQ(doc->renderPage(c.page, c.scale) != nullptr, c.drawn);
        // Both refusals log this phrase, while other causes of a null image, such as a bad index
        // or scale, log nothing; a page refused for the wrong reason therefore fails here. The
        // number is maximumPixels written out and must change with it.
        EXPECT_EQ(log.contains("beyond the limit of 40000000 pixels"), !c.drawn);
    }
}
