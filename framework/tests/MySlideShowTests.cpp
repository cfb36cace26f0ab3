// The image slideshow, the carousel and the media slideshow with its pages.
#include "MediaTestSupport.h"

#include "MyCoreDataManager.h"
#include "MyImageViewController.h"
#include "MyMedia.h"
#include "MySlideShowCarouselViewController.h"
#include "MySlideShowMediaPageViewController.h"
#include "MySlideShowMediaViewController.h"
#include "MySlideShowPageViewController.h"
#include "MySlideShowViewController.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressView.h"
#include "ui/Screen.h"
#include "ui/ScreenDescription.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using mediatest::fileBytes;

// The pictures are told apart later by their size or pixels. In the gradient x * 30 fits the
// lowest byte up to x = 8 (240) and carries into the next one from x = 9 (270); the alpha byte
// stays 0xFF, so the row is opaque at the widths used here.
std::shared_ptr<ui::Image> picture(uint32_t colour, int width = 8, int height = 6) {
    std::vector<uint32_t> pixels(size_t(width * height), colour);
    for (int x = 0; x < width; ++x)
        pixels[size_t(x)] = 0xFF000000u | uint32_t(x * 30); // a gradient row, so JPEG has work to do
    return std::make_shared<ui::Image>(width, height, std::move(pixels));
}

// Fixture for the slideshow screens. The ScreenWindow base and the members are built before
// SetUp() runs, so the home exists when the layouts are copied into it. On the way out the members
// go first, home before clock, and the base after them.
class SlideShowTest : public ::testing::Test, public mediatest::ScreenWindow {
protected:
    // The layouts have to be in place before a test builds its first screen. A test that shows a
    // further kind of screen needs that screen's layout in this list.
    void SetUp() override {
        mediatest::copyBundleFiles(
            home,
            {"MySlideShowViewController.layout.json", "MySlideShowPageViewController.layout.json",
             "MySlideShowCarouselViewController.layout.json", "MySlideShowMediaViewController.layout.json",
             "MySlideShowMediaPageViewController.layout.json", "MyImageViewController.layout.json"});
    }
    // A screen without a right bar button gives "", which equals no expected "n/m", so the
    // comparison fails with a readable message instead of a null access.
    std::string counter(ui::ViewController& screen) {
        auto item = screen.navigationItem()->rightBarButtonItem();
        return item ? item->title() : "";
    }
    ns::TestClock clock;
    TestHome home;
};

} // namespace

TEST_F(SlideShowTest, CounterStartsAtOneAndTheLastCallWins) {
    ns::LogCapture log(true);
    auto slideshow = MySlideShowViewController::initWithTitleWithImages(
        "Foto", {picture(0xFFFF0000u), picture(0xFF00FF00u), picture(0xFF0000FFu)});
    show(slideshow);
    EXPECT_EQ(counter(*slideshow), "1/3");
    auto& pager = *slideshow->pageController();
    ASSERT_EQ(pager.viewControllers().size(), 1u);
    // Only a reference, not an owner: it is used before the first turn, while the pager still
    // shows this page.
    auto& first = *pager.viewControllers().front();

    // The data source's calls set the counter to the page passed in, not to the neighbour.
    EXPECT_FALSE(slideshow->pageViewControllerViewControllerBeforeViewController(pager, first));
    auto second = slideshow->pageViewControllerViewControllerAfterViewController(pager, first);
    ASSERT_TRUE(second);
    // Page indexes count from 0 and the counter from 1, so index 1 is the page that will read 2/3.
    // Building it for the data source must not move the counter yet.
    EXPECT_EQ(dynamic_cast<MySlideShowPageViewController&>(*second).index(), 1);
    EXPECT_EQ(counter(*slideshow), "1/3");
    EXPECT_TRUE(log.contains("getPageAtIndex 1"));

    // Turning: the page that appears sets the counter last.
    EXPECT_TRUE(pager.turnForward());
    // The counter changes when the new page appears, so pending work has to run before it is read.
    settle();
    EXPECT_EQ(counter(*slideshow), "2/3");
    EXPECT_TRUE(pager.turnForward());
    settle();
    EXPECT_EQ(counter(*slideshow), "3/3");
    // A refused turn makes no page appear, so the counter and the current index both stay where
    // the third page put them.
    EXPECT_FALSE(pager.turnForward()); // the third page has none after it
    EXPECT_EQ(counter(*slideshow), "3/3");
    EXPECT_EQ(slideshow->currentPageIndex(), 2);
    auto& third = dynamic_cast<MySlideShowPageViewController&>(*pager.viewControllers().front());
    // With three images the page holds 2 here: the value is the last index, not the number of
    // pages.
    EXPECT_EQ(third.totalPages(), 2);
    EXPECT_EQ(third.myPageViewController(), slideshow);
    EXPECT_TRUE(log.contains("presentationCountForPageViewController"));
}

TEST_F(SlideShowTest, AnEmptySlideshowHasNoPageAndCountsOneOverNothing) {
    auto slideshow = MySlideShowViewController::initWithTitleWithImages("Vuota", {});
    show(slideshow);
    EXPECT_TRUE(slideshow->pageController()->viewControllers().empty());
    // No page appears that could set the counter, so the slideshow itself must: index 0 plus 1,
    // over 0 images.
    EXPECT_EQ(counter(*slideshow), "1/0");
    auto media = MySlideShowMediaViewController::initWithTitleWithMedia("Vuota", {});
    // Pushed onto the navigation controller that show() set up for the first slideshow, so show()
    // has to come first.
    navigation->pushViewControllerAnimated(media, false);
    settle();
    EXPECT_TRUE(media->pageController()->viewControllers().empty());
    EXPECT_EQ(counter(*media), "1/0");
}

TEST_F(SlideShowTest, APagesButtonOpensItsImageAsJpegOverTheSlideshow) {
    auto image = picture(0xFF336699u, 16, 12);
    auto slideshow = MySlideShowViewController::initWithTitleWithImages("Foto", {image});
    show(slideshow);
    auto page = std::dynamic_pointer_cast<MySlideShowPageViewController>(
        slideshow->pageController()->viewControllers().front());
    ASSERT_TRUE(page);
    // This compares pointers: the page shows the image object it was given, not a copy.
    EXPECT_EQ(page->imageView.lock()->image(), image);
    // The handler is called directly and without a sender, so it must not depend on one.
    page->buttonClicked(nullptr);
    settle();
    auto presented =
        std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_TRUE(presented->presentedAnimated());
    auto viewer = std::dynamic_pointer_cast<MyImageViewController>(presented->topViewController());
    ASSERT_TRUE(viewer);
    // JPEG loses detail, so the viewer's pixels cannot be compared with the source picture.
    // Encoding the same picture at quality 0.8 and decoding it again gives the pixels that the
    // viewer must hold; another quality, or the untouched original, would differ.
    auto expected = ui::Image::imageWithData(ui::ImageJPEGRepresentation(*image, 0.8f));
    EXPECT_EQ(viewer->image()->premultipliedPixels(), expected->premultipliedPixels());
}

TEST_F(SlideShowTest, CarouselItemsAreThreeQuartersByFourFifthsAndSelectionOpensTheCentredImage) {
    ns::LogCapture log(true);
    // Each picture has its own size (8 x 6, 10 x 10, 12 x 4), so the size alone tells later which
    // one was opened.
    auto images = std::vector<std::shared_ptr<ui::Image>>{picture(0xFFFF0000u), picture(0xFF00FF00u, 10, 10),
                                                          picture(0xFF0000FFu, 12, 4)};
    auto carouselScreen = MySlideShowCarouselViewController::initWithTitleWithImages("Giostra", images);
    show(carouselScreen);
    auto carousel = carouselScreen->myCarousel.lock();
    ASSERT_TRUE(carousel);
    EXPECT_EQ(carousel->type(), ui::CarouselType::CoverFlow2);
    ASSERT_EQ(carousel->numberOfItems(), 3);
    auto item = carousel->itemViewAtIndex(0);
    // Three quarters of a width of 320 is 240, and four fifths of a height of 200 is 160. The
    // factor 0.75 is exact in binary and 0.8 is not, hence the tolerance on the height alone.
    EXPECT_DOUBLE_EQ(item->frame().width(), 240);
    EXPECT_NEAR(item->frame().height(), 160, 1e-5);
    ASSERT_EQ(item->subviews().size(), 1u);
    EXPECT_EQ(item->subviews().front()->frame(), ui::Rect(0, 0, 240, 160));
    EXPECT_FLOAT_EQ(float(carousel->valueForOption(ui::CarouselOption::Spacing)), 0.4f);
    // The log keeps the default of 0.25 that was offered for the spacing, while the value that
    // takes effect is the 0.4 checked above.
    EXPECT_TRUE(log.contains("Spacing 0.250000 default value"));

    carousel->setCurrentItemIndex(1);
    carouselScreen->carouselDidSelectItemAtIndex(*carousel, 2); // not the centred one
    settle();
    auto presented =
        std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(presented);
    auto viewer = std::dynamic_pointer_cast<MyImageViewController>(presented->topViewController());
    ASSERT_TRUE(viewer);
    // 10 x 10 is the picture at index 1, the centred item. Had the index passed to the call
    // counted, the viewer would hold the 12 x 4 picture at index 2.
    EXPECT_EQ(viewer->image()->size(), (ui::Size{10, 10}));
}

// The media slideshow's pages against a server whose answers the test lets through.
class MediaPageTest : public SlideShowTest {
protected:
    // Both routes stop halfway at the gate, so a test can look at a page while its download stands
    // at 50 percent. They are registered before the server starts, so that the first request
    // already finds them.
    void SetUp() override {
        SlideShowTest::SetUp();
        // The handler reaches the gate through the fixture, so the server must not run it after
        // the fixture has gone. The body sits in a shared pointer and can therefore outlive the
        // handler's return while the halves are being sent.
        server.server().Get("/slow.pdf", [this](const httplib::Request&, httplib::Response& res) {
            // A real two-page document.
            mediatest::serveInTwoHalves(
                res,
                std::make_shared<std::string>(
                    fileBytes(PROJECT_SOURCE_DIR "/apps/comparison/sample-data/files/media/leaflet.pdf")),
                gate, "application/pdf");
        });
        // The picture is 5 pixels wide, unlike the 8 of the thumbnail that media() sets, so a test
        // can recognise it once downloaded.
        server.server().Get("/slow.png", [this](const httplib::Request&, httplib::Response& res) {
            mediatest::serveInTwoHalves(
                res,
                std::make_shared<std::string>(
                    ui::ImagePNGRepresentation(*picture(0xFF2040C0u, 5, 4)).toString()),
                gate, "image/png");
        });
        server.start();
    }
    // The order matters: a handler still waiting at the gate would hold up the server's stop, for
    // instance after a failed assertion has ended a test early. Tests that opened the gate
    // themselves simply open it a second time here.
    void TearDown() override {
        gate.open();
        server.stop();
    }
    // The record starts with a thumbnail but without data or addresses. Its page therefore has no
    // reason to fetch a thumbnail when it appears; tests about thumbnail downloads clear it first,
    // before they build the slideshow.
    std::shared_ptr<MyMedia> media(const std::string& id, const std::string& type) {
        auto item = mediatest::mediaRecord(id, type);
        item->setName("Elemento " + id);
        item->setThumbnail(ui::ImagePNGRepresentation(*picture(0xFF808080u)));
        return item;
    }
    // The slideshow must have been shown and have at least one item, since front() on an empty
    // list is undefined. The returned pointer owns the page too, and so keeps it alive after the
    // pager has let it go.
    std::shared_ptr<MySlideShowMediaPageViewController> page(MySlideShowMediaViewController& slideshow) {
        return std::dynamic_pointer_cast<MySlideShowMediaPageViewController>(
            slideshow.pageController()->viewControllers().front());
    }
    // The title is how the tests read a page's state: SCARICA while the data is missing, DOWNLOAD
    // IN CORSO... during a download, VISUALIZZA once the item can be opened. The page holds its
    // button weakly, so something else must still own it.
    std::string buttonTitle(MySlideShowMediaPageViewController& p) {
        return p.actionButton.lock()->titleForState(ui::ControlState::Normal);
    }

    TestHTTPServer server;
    TestGate gate;
};

TEST_F(MediaPageTest, APageFollowsADownloadThatAnotherScreenStarted) {
    // Neither item has data yet. The first is the one on screen; the second serves as the other
    // item, whose notices the page has to ignore.
    auto item = media("a", "PDF");
    item->setDataUrl(server.url("/slow.pdf"));
    auto other = media("b", "PDF");
    other->setDataUrl(server.url("/slow.pdf"));
    auto slideshow = MySlideShowMediaViewController::initWithTitleWithMedia("Media", {item, other});
    show(slideshow);
    auto p = page(*slideshow);
    ASSERT_TRUE(p);
    EXPECT_EQ(buttonTitle(*p), "SCARICA");
    EXPECT_TRUE(p->progressView.lock()->isHidden());
    EXPECT_EQ(p->name.lock()->text(), "Elemento a");
    EXPECT_TRUE(p->thumbnailImage.lock()->image());

    // Another screen starts the download: the page sees it through the percent notification.
    bool done = false;
    // The download is started on the record, with no progress block, so the page can learn of it
    // only from notifications. The completion block writes to a local by reference, which is why
    // the test waits for it before it ends.
    ASSERT_TRUE(item->downloadAndSaveWithBlockWithProgress(
        [&](std::optional<ns::Data>, const std::shared_ptr<ns::Error>&) { done = true; }, nullptr));
    // The closed gate keeps the download at half, so the checks that follow cannot be overtaken by
    // its end.
    ASSERT_TRUE(
        ns::RunLoop::mainRunLoop().runUntil([&] { return item->dataDownloadedPercentage() == 50; }, 30));
    settle();
    EXPECT_EQ(buttonTitle(*p), "DOWNLOAD IN CORSO...");
    EXPECT_FALSE(p->progressView.lock()->isHidden());
    EXPECT_FLOAT_EQ(p->progressView.lock()->progress(), 0.5f);

    // A press while it runs starts nothing and leaves the bar.
    p->actionButtonPressed(nullptr);
    // A newly started download would put the bar back to 0, so the unchanged 0.5 shows that the
    // press was ignored.
    EXPECT_FLOAT_EQ(p->progressView.lock()->progress(), 0.5f);

    // Another item's notifications leave the page alone.
    auto before = buttonTitle(*p);
    // The identifier under "object01" says which item a notice is about; here it is that of the
    // second item.
    ns::NotificationCenter::defaultCenter().postNotificationNameObjectUserInfo(
        "EVENT_DOWNLOAD_MEDIA_DATA_COMPLETE", nullptr, ns::Dictionary{{"object01", ns::Value("b")}});
    // This notice has no user info at all. It names no item, so the page must cope with the
    // missing dictionary and change nothing.
    ns::NotificationCenter::defaultCenter().postNotificationNameObject("EVENT_DOWNLOAD_MEDIA_DATA_COMPLETE",
                                                                       nullptr);
    EXPECT_EQ(buttonTitle(*p), before);

    // The second half can now be sent. The completion block and the page's update both come
    // through the run loop, so both waits are needed before the button is read.
    gate.open();
    ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return done; }, 30));
    settle();
    EXPECT_EQ(buttonTitle(*p), "VISUALIZZA");
    EXPECT_TRUE(p->progressView.lock()->isHidden());

    // Its button now opens the item over the slideshow.
    p->actionButtonPressed(nullptr);
    settle();
    // The handler that starts a download opens the item instead once its data is there; the page
    // count in the description shows that the PDF is on screen.
    EXPECT_NE(describe().find("page 1 of"), std::string::npos) << describe();
}

TEST_F(MediaPageTest, AMissingThumbnailComesUnderASpinningLoaderThatThenHides) {
    auto item = media("t", "IMAGE");
    // Cleared before the slideshow is built, because the page's appearance is what starts the
    // thumbnail's download.
    item->setThumbnail(std::nullopt);
    item->setThumbnailUrl(server.url("/slow.png"));
    auto slideshow = MySlideShowMediaViewController::initWithTitleWithMedia("Media", {item});
    show(slideshow);
    auto p = page(*slideshow);
    ASSERT_TRUE(p);
    auto loader = p->thumbnailLoader.lock();
    ASSERT_TRUE(loader);
    EXPECT_TRUE(loader->isAnimating());
    EXPECT_FALSE(loader->isHidden());
    EXPECT_FALSE(p->thumbnailImage.lock()->image());

    // Half of it: the percent notification keeps the loader spinning.
    ASSERT_TRUE(
        ns::RunLoop::mainRunLoop().runUntil([&] { return item->thumbnailDownloadedPercentage() == 50; }, 30));
    settle();
    EXPECT_TRUE(loader->isAnimating());
    EXPECT_FALSE(p->thumbnailImage.lock()->image());

    gate.open();
    // The record's flag falls first; settle() then gives the page the chance to handle the notice
    // before the loader is checked.
    ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return !item->isThumbnailDownloading(); }, 30));
    settle();
    EXPECT_FALSE(loader->isAnimating());
    EXPECT_TRUE(loader->isHidden());
    auto shown = p->thumbnailImage.lock()->image();
    ASSERT_TRUE(shown);
    // Five pixels is the width of the picture served at /slow.png, so this is the downloaded
    // image.
    EXPECT_EQ(shown->pixelWidth(), 5);
    EXPECT_EQ(describe().find("alert"), std::string::npos) << describe();
}

TEST_F(MediaPageTest, WithoutAddressesThePageAlertsAndShowsNoSpinningLoader) {
    ns::LogCapture log(true);
    auto item = media("n", "IMAGE");
    // With neither a thumbnail nor an address for one, the download fails as soon as the page
    // appears, and the loader must not be left spinning.
    item->setThumbnail(std::nullopt);
    auto slideshow = MySlideShowMediaViewController::initWithTitleWithMedia("Media", {item});
    show(slideshow);
    auto p = page(*slideshow);
    auto loader = p->thumbnailLoader.lock();
    ASSERT_TRUE(loader);
    EXPECT_FALSE(loader->isAnimating());
    EXPECT_TRUE(loader->isHidden());
    EXPECT_FALSE(p->thumbnailImage.lock()->image());
    std::string text = describe();
    // A download that lacks an address is announced under the title "Errore", with the download
    // text as the message. One that starts and then fails uses that text as its title instead, as
    // the failing download further down shows.
    EXPECT_NE(text.find("alert \"Errore\""), std::string::npos) << text;
    EXPECT_NE(text.find("Impossibile scaricare il contenuto."), std::string::npos) << text;
    EXPECT_EQ(buttonTitle(*p), "SCARICA");
}

TEST_F(MediaPageTest, AStreamWithAnAddressIsPresentAndAPagesSlideshowIsHeldWeakly) {
    auto stream = media("s", "VIDEO_STREAMING");
    // A stream counts as present as soon as it has an address: the record holds no data, yet the
    // button offers to open it rather than to download it.
    stream->setDataUrl("https://example.org/live.m3u8");
    std::weak_ptr<MySlideShowMediaPageViewController> weakPage;
    std::weak_ptr<MySlideShowMediaViewController> weakSlideshow;
    {
        auto slideshow = MySlideShowMediaViewController::initWithTitleWithMedia("Media", {stream});
        show(slideshow);
        auto p = page(*slideshow);
        EXPECT_EQ(buttonTitle(*p), "VISUALIZZA");
        EXPECT_TRUE(p->progressView.lock()->isHidden());
        weakPage = p;
        weakSlideshow = slideshow;
        // The window and the fixture's navigation controller both hold the screens, so both have
        // to let go, and the block's end releases the two local pointers. Only then does a weak
        // pointer that still locks mean that the screens keep each other alive.
        window->setRootViewController(std::make_shared<ui::ViewController>());
        navigation.reset();
        settle();
    }
    // Pages, slideshow and observers keep nothing alive in a cycle.
    EXPECT_FALSE(weakSlideshow.lock());
    EXPECT_FALSE(weakPage.lock());
}

TEST_F(MediaPageTest, APageHearsOnlyItsOwnItemAndNothingOnceItHasGone) {
    auto item = media("own", "PDF");
    auto other = media("other", "PDF");
    auto slideshow = MySlideShowMediaViewController::initWithTitleWithMedia("Media", {item, other});
    show(slideshow);
    auto p = page(*slideshow);
    ASSERT_TRUE(p);
    ASSERT_EQ(buttonTitle(*p), "SCARICA");
    // Posts a notice with the item's identifier under "object01", so the test decides when the
    // page hears of a change and about which item.
    auto post = [](const std::string& name, const std::string& id) {
        ns::NotificationCenter::defaultCenter().postNotificationNameObjectUserInfo(
            name, nullptr, ns::Dictionary{{"object01", ns::Value(id)}});
    };
    // The item changes without a word: only a notice naming it brings the page up to date.
    item->setData(ns::Data::fromString("%PDF-1.4 bytes"));
    // The new picture is 7 pixels wide against the 8 of the first one, so the width tells which of
    // them the page shows.
    item->setThumbnail(ui::ImagePNGRepresentation(*picture(0xFF00FF00u, 7, 7)));
    post("EVENT_DOWNLOAD_MEDIA_DATA_COMPLETE", "other");
    post("EVENT_DOWNLOAD_MEDIA_THUMBNAIL_COMPLETE", "other");
    // The record already has its data, yet the title is still the old one: the page rereads its
    // item on a matching notice, not when the record changes.
    EXPECT_EQ(buttonTitle(*p), "SCARICA");
    EXPECT_NE(p->thumbnailImage.lock()->image()->pixelWidth(), 7);
    post("EVENT_DOWNLOAD_MEDIA_DATA_COMPLETE", "own");
    post("EVENT_DOWNLOAD_MEDIA_THUMBNAIL_COMPLETE", "own");
    EXPECT_EQ(buttonTitle(*p), "VISUALIZZA");
    EXPECT_EQ(p->thumbnailImage.lock()->image()->pixelWidth(), 7);

    // Gone from the screen, it hears nothing more.
    p->viewDidDisappear(false);
    // The record now differs from what the page shows. If the page were still listening, the
    // notices below would turn the button back to SCARICA and bring in the picture 9 pixels wide.
    // The page object itself is still alive, held by the local pointer.
    item->setData(std::nullopt);
    item->setThumbnail(ui::ImagePNGRepresentation(*picture(0xFF0000FFu, 9, 9)));
    post("EVENT_DOWNLOAD_MEDIA_DATA_ERROR", "own");
    post("EVENT_DOWNLOAD_MEDIA_THUMBNAIL_COMPLETE", "own");
    EXPECT_EQ(buttonTitle(*p), "VISUALIZZA");
    EXPECT_EQ(p->thumbnailImage.lock()->image()->pixelWidth(), 7);
}

TEST_F(MediaPageTest, AFailedDownloadOfThePageStartsTheBarAtZeroAndAlertsWithTheErrorsDescription) {
    auto item = media("f", "PDF");
    // Nothing normally listens on port 1 of the local machine, so the connection fails without any
    // help from the test server.
    item->setDataUrl("http://127.0.0.1:1/none.pdf");
    auto slideshow = MySlideShowMediaViewController::initWithTitleWithMedia("Media", {item});
    show(slideshow);
    auto p = page(*slideshow);
    ASSERT_TRUE(p);
    auto bar = p->progressView.lock();
    // Without this leftover a bar at 0 would prove nothing, since it could simply never have
    // moved.
    bar->setProgressAnimated(0.7f, false); // what an earlier download left
    p->actionButtonPressed(nullptr);
    // Read before the run loop turns, so that the failure, which is handled later, cannot have
    // touched the bar yet.
    EXPECT_FLOAT_EQ(bar->progress(), 0.0f) << "a started download begins its bar at 0";
    ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return !item->isDataDownloading(); }, 30));
    settle();
    std::string text = describe();
    // Title: the download error's text; message: what went wrong.
    EXPECT_NE(text.find("alert \"Impossibile scaricare il contenuto.\""), std::string::npos) << text;
    EXPECT_EQ(text.find("alert \"Errore\""), std::string::npos) << text;
    auto message = text.find("message \"");
    // Fatal, because substr() throws when it is given npos as its start.
    ASSERT_NE(message, std::string::npos) << text;
    EXPECT_NE(text.substr(message, 12), "message \"\"") << text;
    // The title already says that the content could not be downloaded, so the message must not
    // repeat it.
    EXPECT_EQ(text.find("message \"Impossibile scaricare"), std::string::npos) << text;
    // After a failure the button offers the download again.
    EXPECT_EQ(buttonTitle(*p), "SCARICA");
}

TEST_F(MediaPageTest, AThumbnailNoticeNeverStartsADownloadOfItsOwn) {
    int asked = 0;
    server.server().Get("/counted.png", [&asked](const httplib::Request&, httplib::Response& res) {
        ++asked;
        // The failure leaves the record without a thumbnail. That is the state in which a page
        // that asked again at each notice would go round in circles: request, error notice,
        // request.
        res.status = 404;
        res.set_content("no picture", "text/plain");
    });
    auto item = media("c", "IMAGE");
    item->setThumbnail(std::nullopt);
    item->setThumbnailUrl(server.url("/counted.png"));
    auto slideshow = MySlideShowMediaViewController::initWithTitleWithMedia("Media", {item});
    show(slideshow);
    ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return !item->isThumbnailDownloading(); }, 30));
    settle();
    // The appearance asked once; the notices of that download (and any later one) only update.
    ns::NotificationCenter::defaultCenter().postNotificationNameObjectUserInfo(
        "EVENT_DOWNLOAD_MEDIA_THUMBNAIL_ERROR", nullptr, ns::Dictionary{{"object01", ns::Value("c")}});
    settle();
    // This catches a second download that has begun but not yet reached the server; the count
    // below catches one that has.
    EXPECT_FALSE(item->isThumbnailDownloading());
    EXPECT_EQ(asked, 1);
}
