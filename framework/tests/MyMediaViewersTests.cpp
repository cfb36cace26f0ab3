// The media viewers: the image viewer's centring, the movie and PDF files, the AV
// player's appearances and the video thumbnail.
#include "MediaTestSupport.h"

#include "MyImageViewController.h"
#include "MyPdf.h"
#include "MyPdfViewController.h"
#include "MyVideo.h"
#include "MyVideoAVStreamingViewController.h"
#include "MyVideoViewController.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "pdfkit/WebView.h"
#include "ui/BarButtonItem.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/ScreenDescription.h"
#include "ui/ScrollView.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using mediatest::fileBytes;

const std::string kMovie = PROJECT_SOURCE_DIR "/platform/av/tests/plain.mov";
const std::string kRotatedMovie = PROJECT_SOURCE_DIR "/platform/av/tests/rotated.mov";
const std::string kTwoPagePdf =
    PROJECT_SOURCE_DIR "/apps/ar-brand/build/documents/products/Brimexa_leaflet.pdf";

// Fixture that gives each test a plain root controller in a key window, so a viewer is presented
// over something and can be dismissed again. Members are destroyed in reverse order, so the window
// and root go before the test home and the clock.
class ViewersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The layout goes into the test bundle before any test body creates an image viewer.
        mediatest::copyBundleFiles(home, {"MyImageViewController.layout.json"});
        root = std::make_shared<ui::ViewController>();
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        settle();
    }
    // Queued main loop work runs first and layout second, so the layout pass takes in whatever
    // that work changed. Assertions made right after a call to this see a finished screen.
    void settle() {
        ns::RunLoop::mainRunLoop().runUntilIdle();
        window->layoutIfNeeded();
    }
    // Presents without animation and settles, so a test can look at the viewer's views on the next
    // line.
    void present(const std::shared_ptr<ui::ViewController>& vc) {
        root->presentViewControllerAnimatedCompletion(vc, false, nullptr);
        settle();
    }
    void dismiss() {
        root->dismissViewControllerAnimatedCompletion(false, nullptr);
        settle();
    }

    ns::TestClock clock;
    TestHome home;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::Window> window;
};

} // namespace

TEST_F(ViewersTest, ImageViewerCentresTheImageAndGoesBack) {
    // A 2 × 2 image needs exactly four pixel values; ~0u sets all the bits of each.
    auto viewer = MyImageViewController::initWithImage(
        std::make_shared<ui::Image>(2, 2, std::vector<uint32_t>(4, ~0u)));
    EXPECT_EQ(viewer->title(), "");
    auto navigation = ui::NavigationController::initWithRootViewController(viewer);
    present(navigation);
    ASSERT_TRUE(viewer->navigationItem()->leftBarButtonItem());
    EXPECT_EQ(viewer->navigationItem()->leftBarButtonItem()->title(), "Indietro");
    EXPECT_TRUE(navigation->hidesBarsOnTap());
    // The outlets are weak pointers, so they are locked only after presenting, and the ASSERT
    // stops the test before an empty one is dereferenced.
    auto scroll = viewer->scrollView.lock();
    auto image = viewer->imageView.lock();
    ASSERT_TRUE(scroll && image);
    EXPECT_EQ(image->image(), viewer->image());
    EXPECT_EQ(viewer->viewForZoomingInScrollView(*scroll), image);

    struct Case {
        double imageHeight;
        ui::EdgeInsets inset;
    };
    // The top inset is half the height left over, and the bottom inset is one point more. An image
    // as tall as the scroll view leaves 0, giving 0 and 1; one 200 points shorter gives 100 and
    // 101.
    double H = scroll->bounds().height();
    for (Case c : {Case{H, {0, 0, 1, 0}}, Case{H - 200, {100, 0, 101, 0}}}) {
        // Only the height changes. The layout hook is then called directly, so the inset is worked
        // out from this frame without waiting for a layout pass.
        image->setFrame(ui::Rect(0, 0, image->frame().width(), c.imageHeight));
        viewer->viewWillLayoutSubviews();
        EXPECT_EQ(scroll->contentInset(), c.inset) << c.imageHeight;
    }
    // The back button has to close the whole navigation controller that root presented, so root
    // ends up presenting nothing.
    viewer->backButtonPressed();
    settle();
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(ViewersTest, BackTitleIsEmptyWhenTheBundleHasNoText) {
    // The strings file is removed before the viewer exists, so the title lookup finds no text. The
    // button must still be there, with an empty title and not the lookup key.
    std::filesystem::remove(home.bundle() + "/it.lproj/Localizable.strings");
    auto viewer = MyImageViewController::initWithImage(nullptr);
    present(ui::NavigationController::initWithRootViewController(viewer));
    ASSERT_TRUE(viewer->navigationItem()->leftBarButtonItem());
    EXPECT_EQ(viewer->navigationItem()->leftBarButtonItem()->title(), "");
}

TEST_F(ViewersTest, ZoomingScalesTheImageWithinTheLayoutLimits) {
    // A null image is accepted; this test needs only the image view's frame, not its pixels.
    auto viewer = MyImageViewController::initWithImage(nullptr);
    present(ui::NavigationController::initWithRootViewController(viewer));
    auto scroll = viewer->scrollView.lock();
    auto image = viewer->imageView.lock();
    ui::Size base = image->frame().size;
    // A scale of 2 lies inside the limits, so both sides of the frame double and the scrollable
    // content size follows the frame.
    scroll->setZoomScale(2);
    EXPECT_EQ(image->frame().size, (ui::Size{base.width * 2, base.height * 2}));
    EXPECT_EQ(scroll->contentSize(), image->frame().size);
    // Out-of-range scales are clamped, not refused: 10 becomes 4 and 0.1 becomes 1. Back at 1 the
    // image view must have exactly its starting size, so repeated zooming leaves no drift.
    scroll->setZoomScale(10);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 4);
    scroll->setZoomScale(0.1);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1);
    EXPECT_EQ(image->frame().size, base);
}

TEST_F(ViewersTest, MovieAndPdfFilesAreWrittenBeforeTheViewersOpenThem) {
    MyVideo first, second;
    first.setFromData(ns::Data::fromString(fileBytes(kMovie)));
    second.setFromData(ns::Data::fromString(fileBytes(kRotatedMovie)));
    // The file is checked with no presentation in between, which shows that creating the viewer is
    // enough to write it.
    auto movie = MyVideoViewController::initWithVideo(first);
    ASSERT_TRUE(movie);
    EXPECT_EQ(fileBytes(home.documents() + "/myMove.mov"), fileBytes(kMovie));
    // Both movies go to the same path, so the second viewer must replace the first one's bytes
    // completely.
    auto again = MyVideoViewController::initWithVideo(second);
    EXPECT_EQ(fileBytes(home.documents() + "/myMove.mov"), fileBytes(kRotatedMovie));
    EXPECT_EQ(again->moviePlayer()->contentURL(), "file://" + home.documents() + "/myMove.mov");
    EXPECT_NEAR(again->moviePlayer()->duration(), 1.6, 0.05);

    MyPdf pdf;
    pdf.setFromData(ns::Data::fromString(fileBytes(kTwoPagePdf)));
    auto viewer = MyPdfViewController::initWithPdf(pdf);
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->targetPath(), home.documents() + "/myPdf.pdf");
    EXPECT_EQ(fileBytes(viewer->targetPath()), fileBytes(kTwoPagePdf));
    // The file name starts with a small letter. On a file system that ignores case this check
    // would find myPdf.pdf and fail.
    EXPECT_FALSE(std::filesystem::exists(home.documents() + "/MyPdf.pdf"));
    present(ui::NavigationController::initWithRootViewController(viewer));
    ASSERT_TRUE(viewer->webView());
    ASSERT_TRUE(viewer->webView()->document());
    EXPECT_EQ(viewer->webView()->pageViews().size(), 2u);
    EXPECT_NE(ui::ScreenDescription::describe(*window).find("web \"myPdf.pdf\""), std::string::npos)
        << ui::ScreenDescription::describe(*window);
    // Ending the preview must dismiss the presented viewer, just as the image viewer's back button
    // does.
    viewer->documentInteractionControllerDidEndPreview();
    settle();
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(ViewersTest, EachAppearanceOfTheAVViewerMakesANewPlayerFromTheStart) {
    auto viewer = MyVideoAVStreamingViewController::initWithVideo("https://example.org/live.m3u8");
    // No player exists until the viewer appears; presenting it creates one that is already playing
    // at normal speed.
    EXPECT_FALSE(viewer->player());
    present(viewer);
    auto first = viewer->player();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->url(), "https://example.org/live.m3u8");
    EXPECT_EQ(first->rate(), 1.0f);
    // Playback follows the test clock, so five seconds at rate 1 put the position at exactly 5
    // without real waiting.
    clock.advance(5);
    EXPECT_DOUBLE_EQ(first->currentTime(), 5);
    dismiss();
    present(viewer);
    ASSERT_TRUE(viewer->player());
    EXPECT_NE(viewer->player(), first);
    // The clock still stands five seconds on, yet the new player reads 0, so its position counts
    // from its own start and nothing carries over from the first.
    EXPECT_DOUBLE_EQ(viewer->player()->currentTime(), 0);
    EXPECT_NE(ui::ScreenDescription::describe(*window).find("movie \"live.m3u8\""), std::string::npos)
        << ui::ScreenDescription::describe(*window);
}

TEST_F(ViewersTest, VideoThumbnailIsTheFrameAtOneSecondUprightWithinTheLimit) {
    // The capture has to be in place before the thumbnail calls, since their log lines are checked
    // below.
    ns::LogCapture capture(true);
    MyVideo video;
    EXPECT_FALSE(video.getThumbnail());
    auto plain = video.getVideoThumbnail(kMovie);
    auto rotated = video.getVideoThumbnail(kRotatedMovie);
    ASSERT_TRUE(plain && rotated);
    EXPECT_EQ(plain->size(), (ui::Size{128, 96}));
    // The rotated movie's thumbnail has its sides swapped, 96 × 128 against 128 × 96, because the
    // picture is turned upright.
    EXPECT_EQ(rotated->size(), (ui::Size{96, 128}));
    EXPECT_TRUE(capture.contains("err==(null), imageRef==128x96"));
    // A missing file yields an empty result and a log line with a null image, not an exception.
    EXPECT_FALSE(video.getVideoThumbnail(home.documents() + "/none.mov"));
    EXPECT_TRUE(capture.contains("imageRef==(null)"));
}

TEST_F(ViewersTest, VideoThumbnailOfALargeMovieIsItsFrameAtOneSecondFittedInto425By355) {
    // 500 × 400 pixels at 5 frames a second, each frame one grey: frame n is 20 n + 10.
    const int width = 500, height = 400;
    std::string movie = "YUV4MPEG2 W500 H400 F5:1 Ip A1:1 C420jpeg\n";
    // Each frame is a full-size brightness plane followed by two quarter-size colour planes,
    // together half as many bytes again. Colour bytes of 128 are neutral, so red, green and blue
    // come out equal. Ten frames at 5 a second last two seconds, so one second falls well inside
    // the movie.
    for (int n = 0; n < 10; ++n)
        movie += "FRAME\n" + std::string(size_t(width) * height, char(20 * n + 10)) +
                 std::string(size_t(width) * height / 2, char(128));
    const std::string path = home.documents() + "/greys.y4m";
    home.writeFile(path, movie);
    ns::LogCapture capture(true);
    auto thumbnail = MyVideo().getVideoThumbnail(path);
    ASSERT_TRUE(thumbnail);
    // The tighter limit decides the scale: 425 / 500 is 0.85 and 355 / 400 is 0.8875, so 0.85
    // applies to both sides and the height becomes 340.
    EXPECT_EQ(thumbnail->size(), (ui::Size{425, 340})); // 500 × 400 scaled by 0.85
    // The frame at 1 second is frame 5 (110); its neighbours are 90 and 130.
    auto p = thumbnail->pixelAt(212, 170);
    // The tolerance of 6 leaves room for conversion and scaling, yet is far below the step of 20
    // between frames, so a neighbouring frame would fail.
    EXPECT_NEAR(p.r, 110, 6);
    EXPECT_NEAR(p.g, 110, 6);
    EXPECT_TRUE(capture.contains("err==(null), imageRef==425x340"));
}
