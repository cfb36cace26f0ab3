/*
 * Tests the page view, the thumbnail cache and queue, the grid and the page bar together, on a
 * document written into a temporary home. Rendering happens on the real queue thread, so the tests
 * run the main run loop until a result has arrived. The cache and the queue are shared by the
 * whole process; for that reason the fixture drains both after each test. Where a test needs a job
 * to stay queued, it blocks the queue's thread with a job that waits on a future.
 */
#include "foundation/DispatchQueue.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "foundation/TestHome.h"
#include "pdf/TestDocument.h"
#include "reader/ContentView.h"
#include "reader/MainPagebar.h"
#include "reader/ThumbCache.h"
#include "reader/ThumbQueue.h"
#include "reader/ThumbRequest.h"
#include "reader/ThumbsView.h"
#include "ui/Screen.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

namespace {

// The limits leave room for rendering differences near the colour, but the pixel has to be fully
// opaque.
bool isBlack(ui::PixelRGBA p) {
    return p.r < 60 && p.g < 60 && p.b < 60 && p.a == 255;
}
bool isWhite(ui::PixelRGBA p) {
    return p.r > 200 && p.g > 200 && p.b > 200 && p.a == 255;
}

class ReaderComponent : public ::testing::Test {
protected:
    // Declared before the path, whose initial value is built from it.
    ns::TestHome home;
    std::string path = home.path() + "/doc.pdf";
    void SetUp() override { write(pdf::testPDFDocument(5)); }
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // when this returns.
    void write(const std::string& bytes) { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }
    // Lets background work post its results, without moving any clock.
    bool waitFor(const std::function<bool()>& done) {
        // The condition is asked once more after the run loop gives up, in case it came true at
        // the very end.
        return ns::RunLoop::mainRunLoop().runUntil(done, 20) || done();
    }
    void TearDown() override {
        // The order matters: first the jobs end, then their posted results run, and then the
        // images are dropped. Cleared earlier, the shared cache could be filled again by a late
        // result and carry it into the next test.
        waitFor([] { return reader::ThumbQueue::sharedInstance().operationCount() == 0; });
        ns::RunLoop::mainRunLoop().runUntilIdle();
        reader::ThumbCache::sharedInstance().removeAllObjects();
    }
};

} // namespace

TEST_F(ReaderComponent, APageRenderedAtTheReadersSizeShowsItsContentAtItsPlace) {
    // The reader's page slot on a 375 × 667 phone: the 300 × 400 page fits its width.
    auto view = std::make_shared<reader::ContentView>(ui::Rect(4, 0, 367, 667), path, 2, "");
    ASSERT_TRUE(waitFor([&] { return view->pageImage() != nullptr; }));
    auto image = view->pageImage();
    // 367 / 300 is about 1.223, so the page is about 489 points high.
    double scale = 367.0 / 300.0;
    EXPECT_NEAR(image->pixelWidth(), 367, 1);
    EXPECT_NEAR(image->pixelHeight(), 400 * scale, 1);
    ui::Rect page = view->pageFrame();
    // The height left over, 667 - 489.3 = 177.7, is split evenly above and below the page, about
    // 88.8 each.
    EXPECT_NEAR(page.minY(), (667 - 400 * scale) / 2, 0.5);
    // Page 2's square: (40, 20) to (80, 60) in page points.
    EXPECT_TRUE(isBlack(image->pixelAt(int(60 * scale), int(40 * scale))));
    // Ten points left of the square, and in the next check ten points below it. Both have to be
    // white, so a page drawn at a wrong scale or offset fails.
    EXPECT_TRUE(isWhite(image->pixelAt(int(30 * scale), int(40 * scale))));
    EXPECT_TRUE(isWhite(image->pixelAt(int(60 * scale), int(70 * scale))));
}

TEST_F(ReaderComponent, APageThatArrivesAfterItsViewIsGoneIsDropped) {
    // The render starts as the view is made; the view goes before the run loop runs.
    std::weak_ptr<reader::ContentView> gone =
        std::make_shared<reader::ContentView>(ui::Rect(0, 0, 300, 400), path, 2, "");
    // The temporary pointer was the test's only owner, so this also shows that the queued render
    // does not keep the view alive.
    EXPECT_TRUE(gone.expired());
    ASSERT_TRUE(waitFor([] { return reader::ThumbQueue::sharedInstance().operationCount() == 0; }));
    // The posted result finds no view (the sanitized build checks that nothing freed is touched).
    ns::RunLoop::mainRunLoop().runUntilIdle();
}

TEST_F(ReaderComponent, APageViewShowsTheCachedThumbnailUntilItsPageArrives) {
    // Serves only to build a request, from which the key is taken. Page, identifier and size must
    // be those the page view asks for, or the image stored below would not be found.
    auto probe = std::make_shared<reader::ThumbView>(ui::Rect(0, 0, 300, 400));
    auto key = reader::ThumbRequest::newForViewFileURLPasswordGuidPageSize(probe, path, "", "DOC-T", 2,
                                                                           ui::Size{256, 256})
                   ->cacheKey();
    auto thumb = std::make_shared<ui::Image>(4, 4, std::vector<uint32_t>(16, 0xff000000));
    reader::ThumbCache::sharedInstance().setObjectForKey(thumb, key);
    auto view = std::make_shared<reader::ContentView>(ui::Rect(0, 0, 300, 400), path, 2, "");
    view->showPageThumbFileURLPagePasswordGuid(path, 2, "", "DOC-T");
    // The rendered page can only arrive through the run loop, which has not run yet.
    EXPECT_TRUE(view->isShowingThumb());
    // The thumbnail stands in without being taken for the page's own image.
    EXPECT_FALSE(view->pageImage());
    ASSERT_TRUE(waitFor([&] { return view->pageImage() != nullptr; }));
    EXPECT_FALSE(view->isShowingThumb());
}

TEST_F(ReaderComponent, ATapTellsTheLinkUnderIt) {
    // The view has the size of the page, 300 by 400, so points in the view are points on the page.
    auto view = std::make_shared<reader::ContentView>(ui::Rect(0, 0, 300, 400), path, 1, "");
    struct Case {
        ui::Point at;
        reader::LinkTarget::Kind kind;
        std::string url;
        long page;
    } cases[] = {
        {{30, 320}, reader::LinkTarget::Kind::URL, "https://example.org/a", 0},
        // poppler gives an address without scheme its own "http://".
        {{100, 320}, reader::LinkTarget::Kind::URL, "http://www.example.org", 0},
        {{180, 320}, reader::LinkTarget::Kind::URL, "ftp://example.org/f", 0},
        {{250, 320}, reader::LinkTarget::Kind::Page, "", 5},
        {{150, 150}, reader::LinkTarget::Kind::None, "", 0},
    };
    for (auto& c : cases) {
        auto t = view->linkTargetAtPoint(c.at);
        // The x of the point is printed on failure to tell which case it was.
        EXPECT_EQ(t.kind, c.kind) << c.at.x;
        EXPECT_EQ(t.url, c.url);
        EXPECT_EQ(t.page, c.page);
    }
    // A page view of a zero size has no page to hit.
    auto empty = std::make_shared<reader::ContentView>(ui::Rect(0, 0, 0, 0), path, 1, "");
    // Fitting a page into no space gives no usable scale, so a tap there has to end as no link.
    EXPECT_EQ(empty->linkTargetAtPoint({0, 0}).kind, reader::LinkTarget::Kind::None);
}

TEST_F(ReaderComponent, ZoomGoesByStepsWithinItsLimitsAndResets) {
    auto view = std::make_shared<reader::ContentView>(ui::Rect(0, 0, 300, 400), path, 1, "");
    std::vector<double> seen;
    // Three steps each way, one more than there is room for, so that both limits are met.
    for (auto step : {+1, +1, +1, -1, -1, -1}) {
        step > 0 ? view->zoomIncrement(nullptr) : view->zoomDecrement(nullptr);
        seen.push_back(view->zoomScale());
    }
    // Each step doubles or halves, held between 1 and 4: 1 goes to 2, 4 and stays at 4, then back
    // to 2, 1 and stays at 1.
    EXPECT_EQ(seen, (std::vector<double>{2, 4, 4, 2, 1, 1}));
    view->zoomIncrement(nullptr);
    // One step from 1 gives a scale of 2, so the 300 by 400 page becomes 600 by 800.
    EXPECT_EQ(view->contentSize(), (ui::Size{600, 800}));
    EXPECT_TRUE(view->isScrollEnabled());
    view->zoomResetAnimated(false);
    EXPECT_EQ(view->zoomScale(), 1);
    EXPECT_EQ(view->contentOffset(), (ui::Point{0, 0}));
    EXPECT_FALSE(view->isScrollEnabled()) << "unzoomed, drags page the reader";
}

TEST_F(ReaderComponent, AThumbnailArrivesThroughTheRunLoopAndIsKeptOnDiskByDocumentAndFile) {
    auto& cache = reader::ThumbCache::sharedInstance();
    auto cell = std::make_shared<reader::ThumbView>(ui::Rect(0, 0, 130, 150));
    auto request = reader::ThumbRequest::newForViewFileURLPasswordGuidPageSize(cell, path, "", "DOC-1", 3,
                                                                               ui::Size{100, 100});
    // Nothing is in memory yet, so the answer is empty and a job is queued for the cell.
    EXPECT_EQ(cache.thumbRequestPriority(request, true), nullptr);
    ASSERT_TRUE(waitFor([&] { return cell->image() != nullptr; }));
    // The 300 by 400 page is limited by its height: 100 / 400 = 0.25, which makes the width 75.
    EXPECT_EQ(cell->image()->pixelHeight(), 100);
    EXPECT_EQ(cell->image()->pixelWidth(), 75);
    std::string file = reader::ThumbCache::thumbCachePathForGUID("DOC-1") + "/" + request->thumbName();
    EXPECT_TRUE(std::filesystem::exists(file));
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(file.rfind(home.path() + "/Library/Caches/", 0), 0u);
    auto stored = ui::Image::imageWithContentsOfFile(file);
    ASSERT_NE(stored, nullptr) << "the file on disk is a whole image";
    EXPECT_EQ(stored->pixelHeight(), 100);
    // Counts the entries of the document's own folder, where exactly the one thumbnail is
    // expected.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no half-written file is left beside it";
    EXPECT_NE(cache.thumbRequestPriority(request, true), nullptr) << "then it is in memory";

    // Another file under the same identifier gets other thumbnails.
    write(pdf::testPDFDocument(7));
    auto again = reader::ThumbRequest::newForViewFileURLPasswordGuidPageSize(cell, path, "", "DOC-1", 3,
                                                                             ui::Size{100, 100});
    // Identifier, page and size are the same; the key differs through the size and date of the
    // file on disk.
    EXPECT_NE(again->cacheKey(), request->cacheKey());
    // The image of the former file is still in memory under its own key and must not be given
    // here.
    EXPECT_EQ(cache.thumbRequestPriority(again, true), nullptr);

    // An identifier that is no plain name stays inside the cache folder.
    EXPECT_EQ(std::filesystem::path(reader::ThumbCache::thumbCachePathForGUID("../../x")).filename(),
              "______x");
}

TEST_F(ReaderComponent, AThumbnailForACellNowShowingAnotherPageIsKeptButNotShownThere) {
    auto& cache = reader::ThumbCache::sharedInstance();
    auto cell = std::make_shared<reader::ThumbView>(ui::Rect(0, 0, 130, 150));
    auto first = reader::ThumbRequest::newForViewFileURLPasswordGuidPageSize(cell, path, "", "DOC-R", 2,
                                                                             ui::Size{100, 100});
    EXPECT_EQ(cache.thumbRequestPriority(first, true), nullptr);
    // The cell is given to page 4 before page 2's image arrives; page 4's own request is never made.
    auto second = reader::ThumbRequest::newForViewFileURLPasswordGuidPageSize(cell, path, "", "DOC-R", 4,
                                                                              ui::Size{100, 100});
    // Waits on the cache and not on the cell, since the cell is expected to get nothing. Making
    // the second request has already changed the cell's tag.
    ASSERT_TRUE(waitFor([&] { return cache.objectForKey(first->cacheKey()) != nullptr; }));
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_EQ(cell->targetTag(), second->cacheKey());
    EXPECT_EQ(cell->image(), nullptr) << "page 2's image does not land on the cell of page 4";
    // The same image object comes back, so the first page's render was not wasted.
    EXPECT_EQ(cache.thumbRequestPriority(first, true), cache.objectForKey(first->cacheKey()));
}

TEST_F(ReaderComponent, CancellingADocumentsJobsStopsThemAndLeavesOthers) {
    auto& queue = reader::ThumbQueue::sharedInstance();
    std::promise<void> release;
    // A shared future can be waited on by several jobs, and the copy in each one keeps its state
    // alive.
    std::shared_future<void> latch = release.get_future().share();
    std::mutex m;
    std::vector<std::pair<std::string, bool>> seen;
    for (std::string guid : {"A", "A", "B", "A"})
        queue.addWorkOperation(guid, [&, guid, latch](const std::atomic<bool>& cancelled) {
            latch.wait();
            std::lock_guard lock(m);
            seen.emplace_back(guid, cancelled.load());
        });
    // Cancelled while the latch still holds. The first job may already be running and then sees
    // the flag once released; the other jobs of A are skipped without running.
    queue.cancelOperationsWithGUID("A");
    release.set_value();
    // The jobs refer to the mutex and the list of this test, so they have to be finished before
    // these go out of scope.
    ASSERT_TRUE(waitFor([&] { return queue.operationCount() == 0; }));
    bool sawB = false;
    for (auto& [guid, cancelled] : seen) {
        // Holds whether or not the first job had started: an A in the list must have seen the
        // flag, and a B must not.
        EXPECT_EQ(cancelled, guid == "A") << guid;
        sawB = sawB || guid == "B";
    }
    // Needed on its own, since the loop above would also pass on an empty list.
    EXPECT_TRUE(sawB);
}

namespace {

// A delegate with a fixed count that writes down what the grid tells it, so that a test can
// compare the calls and their order.
class Grid : public reader::ThumbsViewDelegate {
public:
    long count = 10;
    std::vector<std::string> log;
    long numberOfThumbsInThumbsView(reader::ThumbsView*) override { return count; }
    std::shared_ptr<reader::ThumbView> thumbsViewThumbCellWithFrame(reader::ThumbsView*,
                                                                    const ui::Rect& f) override {
        return std::make_shared<reader::ThumbView>(f);
    }
    void thumbsViewUpdateThumbCellForIndex(reader::ThumbsView*, reader::ThumbView* cell,
                                           long index) override {
        // Indexes start at 0 and pages at 1.
        cell->showText(std::to_string(index + 1));
    }
    void thumbsViewRefreshThumbCellForIndex(reader::ThumbsView*, reader::ThumbView*, long index) override {
        log.push_back("refresh " + std::to_string(index));
    }
    void thumbsViewDidSelectThumbWithIndex(reader::ThumbsView*, long index) override {
        log.push_back("select " + std::to_string(index));
    }
    void thumbsViewDidPressThumbWithIndex(reader::ThumbsView*, long index) override {
        log.push_back("press " + std::to_string(index));
    }
};

} // namespace

TEST_F(ReaderComponent, TheGridMakesTheCellsInSightAndTellsTapsFromLongPresses) {
    // Made before any touch, so that the time of a press is under the test's control.
    ns::TestClock clock;
    auto screen = std::make_shared<ui::ViewController>();
    auto window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    ns::RunLoop::mainRunLoop().runUntilIdle();
    auto grid = std::make_shared<Grid>();
    auto view = reader::ThumbsView::initWithFrame(ui::Rect(0, 0, 375, 667));
    // Room for a bar on top: at rest the content starts 88 points down and the offset is -88.
    view->setContentInset(ui::EdgeInsets{88, 0, 0, 0});
    view->setThumbSize(ui::Size{160, 160});
    view->setThumbsDelegate(grid);
    screen->view()->addSubview(view);
    view->reloadThumbsCenterOnIndex(9);
    // Two columns of 160-point rows; page 10 sits in the fifth row, which the view centres as far as it can.
    EXPECT_EQ(view->contentSize(), (ui::Size{375, 800}));
    // Centring would need 720 - 333.5 = 386.5, but the content ends at 800, so the offset stops at
    // 133.
    EXPECT_EQ(view->contentOffset().y, 800 - 667);
    EXPECT_EQ(view->visibleCells().begin()->first, 0);
    // From 133 to 800 all five rows are at least partly in sight, so all ten cells exist.
    EXPECT_EQ(view->visibleCells().rbegin()->first, 9);
    view->reloadThumbsCenterOnIndex(0);
    // Centring the first row would need 80 - 333.5 = -253.5, which is held at minus the inset.
    EXPECT_EQ(view->contentOffset().y, -88);
    EXPECT_EQ(view->insetContentOffset().y, 0);
    // The view now ends at 667 - 88 = 579 in the content, inside the fourth row, so the last cell
    // is 3 * 2 + 1 = 7.
    EXPECT_EQ(view->visibleCells().rbegin()->first, 7);

    // Page 4 is the second cell of the second row: at (187.5…375, 160…320) in the content.
    ui::Point onPage4{280, 240 + 88};
    // The content is shifted down by the inset of 88, so y 328 in the window is y 240 in the
    // content: second row, second column, index 3.
    window->tapAt(onPage4);
    window->touchDown(onPage4);
    // Moves the clock on while the finger is down, so the touch becomes a long press without any
    // real waiting.
    clock.advance(0.6);
    ns::RunLoop::mainRunLoop().runUntilIdle();
    window->touchUp(onPage4);
    view->refreshThumbWithIndex(3);
    // Cell 9 is out of sight and was removed, so the delegate must not hear of it.
    view->refreshThumbWithIndex(9);
    EXPECT_EQ(grid->log, (std::vector<std::string>{"select 3", "press 3", "refresh 3"}));
}

namespace {
// A document with a settable page count and page number, which is what the page bar reads in this
// test.
struct Doc : reader::DocumentInfo {
    long count = 10, page = 3;
    std::string documentFilePath() const override { return ""; }
    std::string documentPassword() const override { return ""; }
    std::string documentGUID() const override { return "g"; }
    long documentPageCount() const override { return count; }
    long documentPageNumber() const override { return page; }
};
} // namespace

TEST_F(ReaderComponent, ThePageBarChoosesThePageUnderTheFingerAndShowsTheCurrentOne) {
    auto doc = std::make_shared<Doc>();
    auto bar = reader::MainPagebar::initWithFrameDocument(ui::Rect(0, 579, 375, 88), doc);
    // The bar shows the document's page as soon as it is made, before any update is asked for.
    EXPECT_EQ(bar->pageText(), "3 / 10");
    // The track runs from 24 to 351: 32.7 points a page.
    EXPECT_EQ(bar->pageAtX(24), 1);
    // Four whole pages of 32.7 points and one point more lie in the fifth.
    EXPECT_EQ(bar->pageAtX(24 + 32.7 * 4 + 1), 5);
    EXPECT_EQ(bar->pageAtX(350), 10);
    // Points beyond either end of the track choose the last or the first page.
    EXPECT_EQ(bar->pageAtX(500), 10);
    EXPECT_EQ(bar->pageAtX(-5), 1);
    // The bar shares this object, so the change is in force at once; the update lets it take up
    // the new count.
    doc->count = 0;
    bar->updatePagebar();
    EXPECT_EQ(bar->pageAtX(100), 0) << "a document without pages offers none";
}

namespace {

// Holds the queue's thread in a job until released, so that what is asked meanwhile stays queued.
class QueueHold {
public:
    QueueHold() {
        // The job gets its own copy of the future, so it does not depend on this object still
        // being there.
        reader::ThumbQueue::sharedInstance().addWorkOperation(
            "HOLD", [latch = latch_](const std::atomic<bool>&) { latch.wait(); });
    }
    // Releases the queue even when a failed assertion leaves the test early; otherwise the wait in
    // TearDown would not see the queue empty.
    ~QueueHold() { release(); }
    void release() {
        // Setting a promise twice throws, and the destructor calls this again after an explicit
        // release.
        if (!released_)
            promise_.set_value();
        released_ = true;
    }

private:
    std::promise<void> promise_;
    // Taken from the promise, which therefore has to be declared first.
    std::shared_future<void> latch_ = promise_.get_future().share();
    bool released_ = false;
};

} // namespace

TEST_F(ReaderComponent, AThumbnailAskedAgainWhileQueuedIsRenderedOnceForEveryCell) {
    auto& queue = reader::ThumbQueue::sharedInstance();
    auto& cache = reader::ThumbCache::sharedInstance();
    // Without the hold the first render could finish before the other cells ask, and the count
    // below would not be certain.
    QueueHold hold;
    std::vector<std::shared_ptr<reader::ThumbView>> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(std::make_shared<reader::ThumbView>(ui::Rect(0, 0, 100, 100)));
        // The cells differ but the key is the same, so the second and third requests join the
        // first one's job.
        auto request = reader::ThumbRequest::newForViewFileURLPasswordGuidPageSize(
            cells.back(), path, "", "DOC-2", 3, ui::Size{100, 100});
        EXPECT_EQ(cache.thumbRequestPriority(request, true), nullptr);
    }
    EXPECT_EQ(queue.operationCount(), 2u) << "the hold and one render";
    hold.release();
    ASSERT_TRUE(waitFor([&] { return cells[0]->image() && cells[1]->image() && cells[2]->image(); }));
    // One and the same image object, not equal copies.
    EXPECT_EQ(cells[0]->image(), cells[2]->image());
    // A delivered image does not mean that its job has left the queue. Waiting here makes the
    // count of the second part exact.
    queue.waitUntilAllOperationsAreFinished();
    // A cancelled job is no reason to wait: asked again, the thumbnail is queued anew.
    QueueHold second;
    auto cell = std::make_shared<reader::ThumbView>(ui::Rect(0, 0, 100, 100));
    // A new request each time, with the same key and the same cell.
    auto request = [&] {
        return reader::ThumbRequest::newForViewFileURLPasswordGuidPageSize(cell, path, "", "DOC-2", 4,
                                                                           ui::Size{100, 100});
    };
    cache.thumbRequestPriority(request(), true);
    queue.cancelOperationsWithGUID("DOC-2");
    cache.thumbRequestPriority(request(), true);
    // The second hold, the cancelled render and the new one. A cancelled job keeps its place until
    // the queue's thread reaches it.
    EXPECT_EQ(queue.operationCount(), 3u);
    second.release();
    // Only the second job can bring this image, since the cancelled one is skipped.
    ASSERT_TRUE(waitFor([&] { return cell->image() != nullptr; }));
}

TEST_F(ReaderComponent, AJobThatEndsAfterItsHomeWentLeavesNothingBehind) {
    std::string gone;
    {
        QueueHold hold;
        // A second home inside the fixture's one. The document itself lies in the fixture's home
        // and can still be rendered once this one has gone.
        auto other = std::make_unique<ns::TestHome>();
        gone = other->path();
        auto cell = std::make_shared<reader::ThumbView>(ui::Rect(0, 0, 100, 100));
        reader::ThumbCache::sharedInstance().thumbRequestPriority(
            reader::ThumbRequest::newForViewFileURLPasswordGuidPageSize(cell, path, "", "DOC-H", 2,
                                                                        ui::Size{100, 100}),
            true);
        other.reset(); // the home goes while its thumbnail is queued
        hold.release();
        // The check below is meaningful only after the job has had its chance to write.
        reader::ThumbQueue::sharedInstance().waitUntilAllOperationsAreFinished();
    }
    // The job found no caches folder and so created nothing, not even the parents of its own
    // folder.
    EXPECT_FALSE(std::filesystem::exists(gone));
}

TEST_F(ReaderComponent, APageViewThatGoesCancelsItsRender) {
    QueueHold hold;
    auto view = std::make_shared<reader::ContentView>(ui::Rect(0, 0, 300, 400), path, 2, "");
    // The hold and the page's render, which the view queued when it was made.
    EXPECT_EQ(reader::ThumbQueue::sharedInstance().operationCount(), 2u);
    EXPECT_EQ(reader::ThumbQueue::sharedInstance().pendingOperationCount(), 2u);
    view.reset();
    // The render is cancelled but still in the deque, so the pending count is asked here and not
    // the count of all jobs.
    EXPECT_EQ(reader::ThumbQueue::sharedInstance().pendingOperationCount(), 1u) << "only the hold is left";
}

TEST_F(ReaderComponent, AProgramThatEndsWithRendersInFlightExitsCleanly) {
    // In this style the child starts the test program afresh and runs just this test, instead of
    // forking a process that already has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string file = path;
    EXPECT_EXIT(
        {
            // This process's home goes once the reader's queue has gone (handlers registered
            // before a static is made run after it is destroyed): the fixture's own clean-up
            // does not run after an exit.
            static std::string childHome = home.path();
            std::atexit([] {
                // The error code form does not throw, which matters in a handler that runs during
                // exit.
                std::error_code ec;
                std::filesystem::remove_all(childHome, ec);
            });
            // The global queue made first ends last: a job still running at exit must not touch
            // the reader's queue after it is gone (the sanitized build checks).
            std::promise<void> started;
            ns::DispatchQueue::global().async([&] { started.set_value(); });
            started.get_future().wait();
            std::vector<std::shared_ptr<reader::ContentView>> views;
            std::vector<std::shared_ptr<reader::ThumbView>> cells;
            for (int round = 0; round < 4; ++round)
                for (int p = 1; p <= 5; ++p) {
                    // Each pass adds a page render and a thumbnail job: 4 * 5 * 2 = 40. The loop
                    // below waits until the count is no longer 40, so the exit comes with work
                    // under way. The vectors keep the views alive, since a page view that goes
                    // would cancel its render.
                    views.push_back(
                        std::make_shared<reader::ContentView>(ui::Rect(0, 0, 900, 1200), file, p, ""));
                    cells.push_back(std::make_shared<reader::ThumbView>(ui::Rect(0, 0, 256, 256)));
                    // The round is part of the identifier, so each request has a key of its own;
                    // with one identifier, later rounds could join jobs still queued.
                    reader::ThumbCache::sharedInstance().thumbRequestPriority(
                        reader::ThumbRequest::newForViewFileURLPasswordGuidPageSize(
                            cells.back(), file, "", "DOC-X" + std::to_string(round), p, ui::Size{256, 256}),
                        true);
                }
            while (reader::ThumbQueue::sharedInstance().operationCount() == 40)
                std::this_thread::yield();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
