/*
 * Drives the reader's screens as a user would, with touches sent to a simulated window, on a test
 * clock and in a temporary home. open() hands PDF bytes to a holder, which writes the file and has
 * a host screen presented over root; the host presents the reader, and the reader the thumbnail
 * grid. settle() and advance() move the run loop, the layout and the clock on, so touches need one
 * of them before their results are read. Screen, device, application and thumbnail queue are
 * shared between tests, so changes to them must be put back.
 */
#include "MyPdf.h"
#include "MyPdfReaderViewController.h"
#include "ReaderDocument.h"
#include "ReaderViewController.h"
#include "ThumbsViewController.h"

#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "foundation/TestHome.h"
#include "pdf/TestDocument.h"
#include "reader/ThumbQueue.h"
#include "ui/AlertPanel.h"
#include "ui/Application.h"
#include "ui/Device.h"
#include "ui/Screen.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <future>

#include <filesystem>
#include <fstream>

namespace {

class ReaderScreens : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the window and the root screen.
    ns::TestHome home;
    ns::TestClock clock;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();

    void SetUp() override {
        std::filesystem::create_directories(home.path() + "/Documents");
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        settle();
    }
    // The thumbnail queue outlives the test; work still running would reach into the next test or
    // into a home already gone.
    void TearDown() override {
        ns::RunLoop::mainRunLoop().runUntil(
            [] { return reader::ThumbQueue::sharedInstance().operationCount() == 0; }, 20);
        settle();
    }
    // Work from the run loop can ask for layout, and layout can queue new work, so one pass may
    // not be enough. Four is a fixed number of rounds, not a wait for quiet.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            ns::RunLoop::mainRunLoop().runUntilIdle();
            window->layoutIfNeeded();
        }
    }
    // Moves the clock in steps of at most 0.05 and settles after each, so a timer started in one
    // step can fire in a later one: 0.4 takes eight steps. The tolerance keeps rounding in t from
    // adding a tiny ninth. Zero or less does nothing.
    void advance(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            clock.advance(std::min(0.05, seconds - t));
            settle();
        }
    }
    // The file is MyPdf.pdf whatever the id, so a second open in the same test meets the state the
    // first one left. The holder is gone when this returns, and the screens must live on without
    // it.
    void open(int pages, const std::string& id = "P1") {
        MyPdf pdf;
        pdf.setFromData(ns::Data::fromString(pdf::testPDFDocument(pages)));
        pdf.showPdfWithID(root, id);
        settle();
    }
    std::shared_ptr<MyPdfReaderViewController> host() const {
        return std::dynamic_pointer_cast<MyPdfReaderViewController>(root->presentedViewController());
    }
    // Null while either level is missing: root presents the host, and the host presents the
    // reader.
    std::shared_ptr<ReaderViewController> reader() const {
        auto h = host();
        return h ? std::dynamic_pointer_cast<ReaderViewController>(h->presentedViewController()) : nullptr;
    }
    std::vector<long> loaded() const {
        std::vector<long> pages;
        for (auto& [p, v] : reader()->contentViews())
            pages.push_back(p);
        return pages;
    }
    // A single tap acts once the double tap it waits for has failed.
    void tap(ui::Point p) {
        window->tapAt(p);
        advance(0.4);
    }
    std::string statePath() const { return ReaderDocument::archiveFilePath("MyPdf.pdf"); }
};

} // namespace

TEST_F(ReaderScreens, TheReaderOpensAtPageOneWithItsNeighbourAndAtMostThreePageViews) {
    open(5);
    auto r = reader();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->currentPage(), 1);
    EXPECT_EQ(loaded(), (std::vector<long>{1, 2}));
    EXPECT_EQ(r->addedPages, (std::vector<long>{1, 2}));
    // Each row starts from the window the row before left. Going from 4 to 5 makes no view, as 4
    // and 5 are kept and only 3 goes; going from 1 to 5 keeps nothing and makes two.
    struct Step {
        long page;
        std::vector<long> added; // in the order the views were made
        std::vector<long> window;
    } steps[] = {
        {4, {4, 5, 3}, {3, 4, 5}}, // three wanted: the middle first, then the following, then the preceding
        {5, {}, {4, 5}},
        {1, {1, 2}, {1, 2}},
        {5, {5, 4}, {4, 5}}, // the last page from far away: the last page first
    };
    for (auto& s : steps) {
        r->addedPages.clear();
        r->showDocumentPage(s.page);
        EXPECT_EQ(r->currentPage(), s.page);
        EXPECT_EQ(r->addedPages, s.added) << s.page;
        EXPECT_EQ(loaded(), s.window) << s.page;
        EXPECT_EQ(r->document()->pageNumber(), s.page);
    }
    // 0 and 6 lie outside the five pages, and 5 is already shown; each must leave page and views
    // alone.
    for (long refused : {0L, 6L, 5L}) {
        r->addedPages.clear();
        r->showDocumentPage(refused);
        EXPECT_EQ(r->currentPage(), 5);
        EXPECT_TRUE(r->addedPages.empty());
    }
}

TEST_F(ReaderScreens, AStoredPageDoesNotDecideTheOpeningPageAndOnePageHasNoNeighbours) {
    open(1);
    auto r = reader();
    EXPECT_EQ(loaded(), (std::vector<long>{1}));
    tap({370, 300});
    EXPECT_EQ(r->currentPage(), 1);
    // Page 7 is stored on closing. The next open meets that state file, yet starts at page 1 and
    // takes its last page, 3, from the new PDF.
    r->document()->setPageNumber(7);
    r->closeDocument();
    settle();
    open(3);
    EXPECT_EQ(reader()->currentPage(), 1);
    EXPECT_EQ(reader()->maximumPage(), 3) << "the page count comes from the file";
}

TEST_F(ReaderScreens, EdgeStripsTurnPagesTheMiddleHidesAndShowsTheBarsByTheRule) {
    open(3);
    auto r = reader();
    // The window is 375 points wide and the side strips take 60: 370 is in the right one, 61 just
    // outside the left one, 59 just inside.
    tap({370, 300});
    EXPECT_EQ(r->currentPage(), 2);
    tap({61, 300});
    EXPECT_EQ(r->currentPage(), 2) << "61 points from the left edge is the middle";
    tap({59, 300});
    EXPECT_EQ(r->currentPage(), 1);

    // The touch of a middle tap hides the bars; the tap itself, within 0.75 s, does not bring them back.
    advance(1);
    EXPECT_EQ(r->mainToolbar()->alpha(), 0);
    EXPECT_EQ(r->mainPagebar()->alpha(), 0);
    // The touch has nothing to hide this time, and the last hiding is more than 0.75 s ago, so the
    // tap shows the bars.
    tap({187, 200});
    EXPECT_EQ(r->mainToolbar()->alpha(), 1) << "a later middle tap brings them back";
    EXPECT_EQ(r->mainPagebar()->alpha(), 1);
    // A one-finger touch near an edge leaves them; two fingers anywhere hide them.
    tap({20, 300});
    EXPECT_EQ(r->mainToolbar()->alpha(), 1);
    window->tapWithTouchesAt({{20, 300}, {40, 300}});
    advance(0.4);
    EXPECT_EQ(r->mainToolbar()->alpha(), 0);
}

TEST_F(ReaderScreens, ADoubleTapZoomsInAndATwoFingerDoubleTapZoomsOut) {
    open(3);
    auto r = reader();
    auto page = r->contentViews().at(1);
    // The clock stands still between the two taps, which makes them a double tap.
    window->tapAt({187, 300});
    window->tapAt({187, 300});
    advance(0.4);
    EXPECT_EQ(page->zoomScale(), 2);
    EXPECT_EQ(r->currentPage(), 1) << "the single tap did not act";
    window->tapWithTouchesAt({{180, 300}, {200, 300}});
    window->tapWithTouchesAt({{180, 300}, {200, 300}});
    advance(0.4);
    EXPECT_EQ(page->zoomScale(), 1);
    // Page 1 stays loaded next to page 2, so its view is still there to be reset.
    page->zoomIncrement(nullptr);
    r->showDocumentPage(2);
    EXPECT_EQ(page->zoomScale(), 1) << "turning the page resets the others' zoom";
}

TEST_F(ReaderScreens, LinksGoToTheirPageOrOpenOnlyWebAddresses) {
    open(5);
    auto r = reader();
    ns::LogCapture log;
    auto& app = ui::Application::sharedApplication();
    // The application object is shared, so addresses opened by earlier tests may be in the list;
    // only the growth counts.
    size_t before = app.openedURLs().size();
    // Page 1 fills the width (scale 367/300) and sits 88.8 points down; its links' middle is at 480.
    double scale = 367.0 / 300.0;
    // Turns an x on the page into a point in the window. x from 55 to 245 lands between 67 and
    // 300, clear of the side strips, where a tap would turn the page instead.
    auto at = [&](double pageX) { return ui::Point{pageX * scale, 88.8 + 320 * scale}; };
    tap(at(55));
    tap(at(100));
    tap(at(180));
    ASSERT_EQ(app.openedURLs().size(), before + 2);
    EXPECT_EQ(app.openedURLs()[before], "https://example.org/a");
    EXPECT_EQ(app.openedURLs()[before + 1], "http://www.example.org");
    EXPECT_TRUE(log.contains("ftp://example.org/f"));
    tap(at(245));
    EXPECT_EQ(r->currentPage(), 5);
}

TEST_F(ReaderScreens, RotationKeepsThePageAndLaysThePagesOutAgainWithoutRebuildingThem) {
    open(5);
    auto r = reader();
    r->showDocumentPage(3);
    r->addedPages.clear();
    window->rotateToInterfaceOrientation(3);
    settle();
    // A slot is the page width plus a gap of 8, half on either side: page 3 has its slot at 2 *
    // 675 = 1350 and its view at 1354.
    double w = 667 + 8;
    EXPECT_EQ(r->scrollView()->contentOffset().x, w * 2);
    EXPECT_EQ(r->scrollView()->contentSize().width, w * 5);
    EXPECT_EQ(r->contentViews().at(3)->frame(), (ui::Rect(w * 2 + 4, 0, 667, 375)));
    EXPECT_TRUE(r->addedPages.empty()) << "scrolling during the rotation does not rebuild the window";
    EXPECT_EQ(r->currentPage(), 3);
    EXPECT_EQ(r->mainPagebar()->frame().minY(), 375 - 88);
    window->rotateToInterfaceOrientation(1);
    settle();
    EXPECT_EQ(r->scrollView()->contentOffset().x, (375 + 8) * 2);
    // The main screen is shared, and SetUp sizes the next test's window by it.
    ui::Screen::mainScreen().setSize(ui::Size{375, 667});
}

TEST_F(ReaderScreens, ClosedScreensAreReleasedAndAZeroWidthChangesNoPage) {
    open(5);
    // Weak pointers watch without owning; a reference cycle among screens and document would keep
    // one of them from expiring below.
    std::weak_ptr<ReaderViewController> weakReader = reader();
    std::weak_ptr<MyPdfReaderViewController> weakHost = host();
    std::weak_ptr<ReaderDocument> weakDocument = reader()->document();
    window->tapAt({375 - 54, 44});
    settle();
    window->tapAt({44, 44}); // back from the thumbnails
    settle();
    auto r = weakReader.lock();
    ASSERT_TRUE(r);
    // With no width there is no page to compute.
    ui::ScrollView empty(ui::Rect(0, 0, 0, 0));
    empty.setContentOffset(ui::Point{100, 0});
    // Offset 100 over width 0 gives no page number, so both calls must leave page 1 alone.
    r->handleScrollViewDidEnd(&empty);
    r->layoutContentViews(&empty);
    EXPECT_EQ(r->currentPage(), 1);
    r->closeDocument();
    // The test's own strong pointer has to go, or the reader could not expire.
    r.reset();
    settle();
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(weakReader.expired());
    EXPECT_TRUE(weakHost.expired());
    EXPECT_TRUE(weakDocument.expired());
}

TEST_F(ReaderScreens, OnATabletPagesAreFurtherApartAndTheGridStartsBelowTheBar) {
    // Set before open(), so that the screens are built for a tablet from the start.
    ui::Device::currentDevice().setUserInterfaceIdiom(ui::UserInterfaceIdiomPad);
    open(5);
    auto r = reader();
    // The gap is 16 here: the scroll view reaches 8 points beyond each side of the window, and
    // page 1 starts 8 points in, which puts it exactly on the window's edge.
    EXPECT_EQ(r->scrollView()->frame(), (ui::Rect(-8, 0, 375 + 16, 667)));
    EXPECT_EQ(r->contentViews().at(1)->frame(), (ui::Rect(8, 0, 375, 667)));
    window->tapAt({375 - 54, 44});
    settle();
    auto thumbs = std::dynamic_pointer_cast<ThumbsViewController>(r->presentedViewController());
    ASSERT_TRUE(thumbs);
    EXPECT_EQ(thumbs->thumbsView()->frame(), (ui::Rect(0, 88, 375, 667 - 88)));
    EXPECT_EQ(thumbs->thumbsView()->contentInset().top, 0);
    // Still 256 in a window only 375 wide: on a tablet the size does not shrink with the view.
    EXPECT_EQ(thumbs->thumbsView()->thumbSize(), (ui::Size{256, 256}));
    // The device object is shared, so the phone setting comes back for the tests that follow.
    ui::Device::currentDevice().setUserInterfaceIdiom(ui::UserInterfaceIdiomPhone);
}

namespace {
// A delegate without the optional close request.
struct SilentDelegate : ReaderViewControllerDelegate {
    int asked = 0;
    void dismissReaderViewController(ReaderViewController*) override { ++asked; }
    // Plays the part of an optional method left out: the reader has to ask here before it sends
    // the close request, and asked stays 0 if it does.
    bool respondsToDismissReaderViewController() const override { return false; }
};
// A delegate that reads the state file's page at the moment it is asked to close the reader.
struct StateReadingDelegate : ReaderViewControllerDelegate {
    std::string statePath;
    std::optional<int64_t> pageWhenAsked;
    void dismissReaderViewController(ReaderViewController*) override {
        // Reads the file and not the document in memory, because the order of saving and asking is
        // what counts.
        ns::KeyedUnarchiver::unarchiveObjectWithFile(
            statePath, "ReaderDocument",
            [&](ns::KeyedUnarchiver& c) { pageWhenAsked = c.decodeIntegerNumberForKey("PageNumber"); });
    }
};
} // namespace

TEST_F(ReaderScreens, ClosingSavesFirstAndADelegateWithoutTheCloseRequestLeavesTheScreen) {
    std::string path = home.path() + "/Documents/MyPdf.pdf";
    std::ofstream(path, std::ios::binary) << pdf::testPDFDocument(3);
    auto document = ReaderDocument::withDocumentFilePathPassword(path, "");
    auto screen = ReaderViewController::initWithReaderDocument(document);
    auto delegate = std::make_shared<SilentDelegate>();
    screen->setDelegate(delegate);
    root->presentViewControllerAnimatedCompletion(screen, false, nullptr);
    settle();
    screen->showDocumentPage(3);
    screen->closeDocument();
    settle();
    EXPECT_EQ(delegate->asked, 0);
    EXPECT_EQ(root->presentedViewController(), screen);
    EXPECT_EQ(ReaderDocument::withDocumentFilePathPassword(path, "")->pageNumber(), 3) << "saved on close";
    EXPECT_FALSE(ReaderViewController::initWithReaderDocument(nullptr));

    // A delegate that answers finds the state already written when it is asked.
    auto reading = std::make_shared<StateReadingDelegate>();
    reading->statePath = statePath();
    // The first close left the screen in place, so the same reader can be closed again with
    // another delegate.
    screen->setDelegate(reading);
    screen->showDocumentPage(2);
    screen->closeDocument();
    EXPECT_EQ(reading->pageWhenAsked, 2) << "the state is saved before the delegate is asked";
}

TEST(ReaderLinks, OnlyWebMailAndTelephoneAddressesAreOpenedAndWwwGetsHttps) {
    struct Case {
        const char* link;
        std::optional<std::string> opened;
    } cases[] = {
        {"https://a.it/x", "https://a.it/x"},
        {"HTTP://a.it", "HTTP://a.it"},
        {"www.a.it", "https://www.a.it"},
        {"ftp://a.it", std::nullopt},
        {"javascript:x", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"tel:+39 06 123", "tel:+39 06 123"},
        {"TEL:123", "TEL:123"},
        {"mailto:info@a.it?subject=RCP", "mailto:info@a.it?subject=RCP"},
        {"data:text/html,x", std::nullopt},
        {"telnet://a.it", std::nullopt},
        {"mailtox:a@a.it", std::nullopt},
        {"sms:123", std::nullopt},
        {"", std::nullopt},
    };
    for (auto& c : cases)
        EXPECT_EQ(ReaderViewController::openableAddressForLink(c.link), c.opened) << c.link;
}

TEST_F(ReaderScreens, TheStateIsSavedOnCloseOnResignActiveAndOnTerminate) {
    open(5);
    auto r = reader();
    // Reads the file afresh at each call; -1 means that no page could be read.
    auto pageInState = [&] {
        std::optional<int64_t> page;
        ns::KeyedUnarchiver::unarchiveObjectWithFile(
            statePath(), "ReaderDocument",
            [&](ns::KeyedUnarchiver& c) { page = c.decodeIntegerNumberForKey("PageNumber"); });
        return page.value_or(-1);
    };
    // A different page is shown before each event, so a page left by an earlier save cannot pass
    // for a new one.
    r->showDocumentPage(2);
    ns::NotificationCenter::defaultCenter().postNotificationNameObject(
        ui::ApplicationWillResignActiveNotification, nullptr);
    // Checked without running the loop: the save must be finished when the post returns.
    EXPECT_EQ(pageInState(), 2);
    r->showDocumentPage(3);
    ns::NotificationCenter::defaultCenter().postNotificationNameObject(
        ui::ApplicationWillTerminateNotification, nullptr);
    EXPECT_EQ(pageInState(), 3);
    r->showDocumentPage(4);
    window->tapAt({44, 44}); // the close button
    settle();
    EXPECT_EQ(pageInState(), 4);
    EXPECT_FALSE(root->presentedViewController()) << "host and reader went in one dismissal";
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->view()->window(), window.get()) << "the calling screen is shown again";
}

TEST_F(ReaderScreens, AnotherDocumentsStateIsNotRestoredButTheSameDocumentsIs) {
    // The id given to open() becomes the document's identifier, and it decides whether the stored
    // state belongs to this document.
    open(5, "PRICE-LIST");
    reader()->document()->bookmarks().addIndex(2);
    std::string first = reader()->document()->guid();
    EXPECT_EQ(first, "PRICE-LIST");
    reader()->closeDocument();
    settle();
    open(5, "PRICE-LIST");
    EXPECT_TRUE(reader()->document()->bookmarks().containsIndex(2));
    reader()->closeDocument();
    settle();
    // The file name and therefore the state file are the same, but the identifier is another: the
    // bookmark on page 2 must not carry over.
    open(5, "CHARACTERISTICS");
    EXPECT_EQ(reader()->document()->guid(), "CHARACTERISTICS");
    EXPECT_EQ(reader()->document()->bookmarks().count(), 0u);
}

TEST_F(ReaderScreens, AFileThatIsNoPDFClosesTheHostWithAnAlertAndLogsNoPassword) {
    ns::LogCapture log;
    MyPdf pdf;
    pdf.setFromData(ns::Data::fromString("not a document"));
    pdf.showPdfWithID(root, "X");
    settle();
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(window->topAlertView());
    EXPECT_TRUE(log.contains("[ReaderDocument withDocumentFilePath:'"));
    EXPECT_TRUE(log.contains("password:'(null)'] failed."));
    MyPdf empty;
    empty.showPdfWithID(root, "X");
    settle();
    EXPECT_FALSE(root->presentedViewController()) << "a holder without bytes presents nothing";
}

TEST_F(ReaderScreens, AFailedWriteStopsTheOpeningWithAnAlert) {
    // A folder where the file should go: the bytes cannot be written.
    std::filesystem::create_directories(home.path() + "/Documents/MyPdf.pdf/keep");
    ns::LogCapture log;
    open(5);
    EXPECT_TRUE(log.contains("Pdf was not successfully saved."));
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(window->topAlertView());
    // The folder in the way must not be cleared to make room for the new file, nor what it holds.
    EXPECT_TRUE(std::filesystem::exists(home.path() + "/Documents/MyPdf.pdf/keep"));
}

TEST(ThumbsSize, FollowsTheDeviceAndTheSmallerSide) {
    // A phone takes half the smaller side at 320 and a third of it at 375 and 414: 160, 125 and
    // 138. Turning the device changes nothing, as 736 by 414 shows.
    struct Case {
        ui::Size size;
        long idiom;
        double side;
    } cases[] = {
        {{320, 568}, ui::UserInterfaceIdiomPhone, 160}, {{414, 736}, ui::UserInterfaceIdiomPhone, 138},
        {{736, 414}, ui::UserInterfaceIdiomPhone, 138}, {{375, 667}, ui::UserInterfaceIdiomPhone, 125},
        {{768, 1024}, ui::UserInterfaceIdiomPad, 256},
    };
    for (auto& c : cases)
        EXPECT_EQ(ThumbsViewController::thumbSizeForViewSize(c.size, c.idiom), c.side) << c.size.width;
}

TEST_F(ReaderScreens, ThumbnailsGoToAPageAndTwoLongPressesLeaveTheBookmarksAsTheyWere) {
    open(5);
    auto r = reader();
    window->tapAt({375 - 54, 44}); // the thumbnails button
    settle();
    auto thumbs = std::dynamic_pointer_cast<ThumbsViewController>(r->presentedViewController());
    ASSERT_TRUE(thumbs);
    auto grid = thumbs->thumbsView();
    // Cells count from 0 and pages from 1, so cell 2 shows page 3.
    ASSERT_TRUE(grid->visibleCells().count(2));
    ui::Rect cell3 =
        grid->visibleCells().at(2)->convertRectToView(grid->visibleCells().at(2)->bounds(), nullptr);
    ui::Point onPage3{cell3.midX(), cell3.midY()};
    // Holding for 0.6 counts as a long press. The first press sets the bookmark, the second takes
    // it away, and neither leaves the grid.
    for (bool marked : {true, false}) {
        window->touchDown(onPage3);
        advance(0.6);
        window->touchUp(onPage3);
        settle();
        EXPECT_EQ(r->document()->bookmarks().containsIndex(3), marked);
        EXPECT_EQ(grid->visibleCells().at(2)->isBookmarkShown(), marked);
    }
    // Added out of order, to show that the list comes back sorted by page.
    r->document()->bookmarks().addIndex(4);
    r->document()->bookmarks().addIndex(2);
    thumbs->showList(1);
    EXPECT_EQ(thumbs->bookmarkedPages(), (std::vector<long>{2, 4}));
    EXPECT_EQ(grid->visibleCells().at(1)->text(), "4");
    // Back to the list of all pages, where onPage3 again points at page 3.
    thumbs->showList(0);
    tap(onPage3);
    EXPECT_EQ(r->currentPage(), 3);
    EXPECT_FALSE(r->presentedViewController()) << "the screen closed";
}

TEST_F(ReaderScreens, TheThumbnailGridOpensCentredOnTheCurrentPage) {
    // 125-point cells in three columns, far from either end of 40 pages: pages 19 and 21 begin
    // and end the seventh row, so a neighbouring page centred would show a row off.
    for (long page : {19L, 21L}) {
        open(40);
        auto r = reader();
        r->showDocumentPage(page);
        window->tapAt({375 - 54, 44});
        settle();
        auto thumbs = std::dynamic_pointer_cast<ThumbsViewController>(r->presentedViewController());
        ASSERT_TRUE(thumbs);
        auto grid = thumbs->thumbsView();
        // page - 1 is the cell's index: 18 and 20 both fall in row 6 when divided by 3, while
        // pages 18 and 22 lie in rows 5 and 7.
        ASSERT_TRUE(grid->visibleCells().count(page - 1));
        auto cell = grid->visibleCells().at(page - 1);
        EXPECT_EQ(cell->text(), std::to_string(page));
        EXPECT_NEAR(cell->frame().midY() - grid->contentOffset().y, grid->bounds().height() / 2, 1) << page;
        window->tapAt({44, 44}); // back from the thumbnails
        settle();
        r->closeDocument();
        settle();
    }
}

TEST_F(ReaderScreens, TheReaderIsLaidOutAgainWhenItReappearsAtAnotherSize) {
    struct Case {
        ui::Size size; // the root view's size when the screen reappears
        bool laidOutAgain;
    } cases[] = {{{375, 667}, false}, {{375, 600}, true}};
    for (auto& c : cases) {
        open(5);
        auto r = reader();
        r->showDocumentPage(3);
        double w = r->scrollView()->bounds().width();
        // Called directly, to act out leaving and returning without another screen on top.
        r->viewWillDisappear(false);
        // What the layout gives again: the page's offset and its slot.
        r->scrollView()->setContentOffset(ui::Point{0, 0});
        r->view()->setFrame(ui::Rect(0, 0, c.size.width, c.size.height));
        r->viewWillAppear(false);
        // The zero offset set above serves as a marker: a new layout puts back 2 * 383 = 766 for
        // page 3, and without one the 0 stays.
        EXPECT_EQ(r->scrollView()->contentOffset().x, c.laidOutAgain ? w * 2 : 0) << c.size.height;
        r->viewWillDisappear(false);
        r->view()->setFrame(ui::Rect(0, 0, 375, 667));
        r->closeDocument();
        settle();
    }
}

TEST_F(ReaderScreens, ADoubleTapInAnEdgeStripTurnsThePageAsASingleTapDoes) {
    open(3);
    auto r = reader();
    // The cases build on one another: the pages go 1, 2, 3, 2, 2. A double tap in a side strip
    // turns one page, not two.
    struct Case {
        ui::Point at;
        long page; // after the double tap
    } cases[] = {
        {{370, 300}, 2}, // the right strip: the next page
        {{370, 300}, 3},
        {{20, 300}, 2}, // the left strip: the previous page
        {{187, 30}, 2}, // the top strip between the side strips: neither a zoom nor a turn
    };
    for (auto& c : cases) {
        window->tapAt(c.at);
        window->tapAt(c.at);
        advance(0.4);
        EXPECT_EQ(r->currentPage(), c.page) << c.at.x << "," << c.at.y;
        for (auto& [page, view] : r->contentViews())
            EXPECT_EQ(view->zoomScale(), 1) << "page " << page;
    }
}

TEST_F(ReaderScreens, AClosedReadersRendersAreCancelled) {
    auto& queue = reader::ThumbQueue::sharedInstance();
    // Holds the queue up until the test releases it, so that the reader's work stays queued and
    // can be counted. The shared future makes the callable copyable, and if an ASSERT leaves
    // early, destroying the promise ends the wait as well.
    std::promise<void> release;
    queue.addWorkOperation(
        "HOLD", [latch = release.get_future().share()](const std::atomic<bool>&) { latch.wait(); });
    open(5);
    auto r = reader();
    ASSERT_TRUE(r);
    ASSERT_GT(queue.pendingOperationCount(), 2u) << "pages and thumbnails are queued behind the hold";
    r->closeDocument();
    EXPECT_EQ(queue.pendingOperationCount(), 2u) << "only the hold and the release of the open document";
    // Must come before the wait below, which could not end while the hold is still blocked.
    release.set_value();
    queue.waitUntilAllOperationsAreFinished();
}
