// The page view controller, zooming scroll views with the two-finger pinch, and the
// navigation bar hidden by a tap.
#include "UiTestSupport.h"

#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/PageViewController.h"
#include "ui/ScriptRunner.h"
#include "ui/ScrollView.h"

#include <sstream>

namespace {

using uitest::RecordingController;

// Pages "P0".."P<count-1>"; every data-source call is written down.
class Pages : public ui::PageViewControllerDataSource {
public:
    // The log is held by reference, so it must outlive this object. The tests pass the fixture's
    // log, to which the pages made here write their callbacks as well.
    Pages(int count, std::vector<std::string>& log) : count_(count), log_(log) {}
    // Makes a new controller on each call, even for a page made before, and notes its number for
    // the two data-source methods. Pages given to the pager must come from here, since index_.at()
    // throws for a controller it does not know.
    std::shared_ptr<ui::ViewController> page(int i) {
        auto p = std::make_shared<RecordingController>("P" + std::to_string(i), log_);
        // Assignment, not insertion: the map holds plain pointers and does not keep pages alive,
        // so a new page may get the address of a destroyed one and must replace its number.
        index_[p.get()] = i;
        return p;
    }
    std::shared_ptr<ui::ViewController> pageViewControllerViewControllerBeforeViewController(
        ui::PageViewController&, ui::ViewController& vc) override {
        int i = index_.at(&vc);
        log_.push_back("before P" + std::to_string(i));
        return i > 0 ? page(i - 1) : nullptr;
    }
    std::shared_ptr<ui::ViewController> pageViewControllerViewControllerAfterViewController(
        ui::PageViewController&, ui::ViewController& vc) override {
        int i = index_.at(&vc);
        log_.push_back("after P" + std::to_string(i));
        // Null tells the pager that there is no page that way. With a count of 3, page 2 gives 2 +
        // 1 < 3, which is false.
        return i + 1 < count_ ? page(i + 1) : nullptr;
    }

private:
    int count_;
    std::vector<std::string>& log_;
    std::map<const ui::ViewController*, int> index_;
};

// A screen with a zooming scroll view over its whole view, holding one content view.
class ZoomScreen : public ui::ViewController, public ui::ScrollViewDelegate {
public:
    void viewDidLoad() override {
        scroll = std::make_shared<ui::ScrollView>(view()->bounds());
        // The content is exactly as large as the scroll view at scale 1, so there is nothing to
        // scroll until it is zoomed.
        content = std::make_shared<ui::View>(ui::Rect(0, 0, scroll->bounds().width(), scroll->bounds().height()));
        scroll->addSubview(content);
        scroll->setContentSize(content->frame().size);
        scroll->setMinimumZoomScale(1);
        scroll->setMaximumZoomScale(3);
        scroll->setDelegate(sharedAs<ZoomScreen>());
        view()->addSubview(scroll);
    }
    // Names the view that the scroll view scales.
    std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView&) override { return content; }
    std::shared_ptr<ui::ScrollView> scroll;
    std::shared_ptr<ui::View> content;
};

class PagingTest : public uitest::UiTest {
protected:
    std::vector<std::string> log;
    // Returns the entries and leaves the log empty, so each check sees only what happened since
    // the one before.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

} // namespace

TEST_F(PagingTest, PagerAsksForANeighbourOnlyWhenATurnGoesThereAndPagesGetTheirAppearances) {
    auto pages = std::make_shared<Pages>(3, log);
    auto pager = ui::PageViewController::initWithTransitionStyleNavigationOrientationOptions(
        ui::PageViewControllerTransitionStyle::Scroll, ui::PageViewControllerNavigationOrientation::Horizontal);
    pager->setDataSource(pages);
    // The first page comes from pages->page() too, so the data source knows its number when asked
    // for its neighbours.
    pager->setViewControllersDirectionAnimatedCompletion({pages->page(0)},
                                                         ui::PageViewControllerNavigationDirection::Forward, false,
                                                         nullptr);
    show(pager);
    // Compared with layout included. No "before" or "after" entry appears, so showing the pager
    // asks for no neighbour.
    EXPECT_EQ(take(), (std::vector<std::string>{"P0.viewDidLoad", "P0.viewWillAppear", "P0.viewDidLayoutSubviews",
                                                "P0.viewDidAppear"}));

    EXPECT_FALSE(pager->turnReverse()); // nothing before the first page
    EXPECT_EQ(take(), std::vector<std::string>{"before P0"});

    // A drag to the left turns forward.
    window->touchDown(ui::Point{300, 300});
    window->touchMove(ui::Point{200, 300});
    window->touchUp(ui::Point{100, 300});
    settle();
    auto got = take();
    ASSERT_FALSE(got.empty());
    // Entries are counted from here on, not compared as a whole list, so extra layout passes
    // during the turn do no harm.
    EXPECT_EQ(got.front(), "after P0");
    EXPECT_EQ(std::count(got.begin(), got.end(), "P0.viewWillDisappear"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "P1.viewDidAppear"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "after P1"), 0); // nothing asked in advance
    ASSERT_EQ(pager->viewControllers().size(), 1u);
    // The page that was left must also be removed as a child, or children would pile up with each
    // turn.
    EXPECT_EQ(pager->childViewControllers().size(), 1u);

    // A short drag turns nothing and asks nothing.
    window->touchDown(ui::Point{300, 300});
    window->touchMove(ui::Point{280, 300});
    window->touchUp(ui::Point{275, 300});
    settle();
    EXPECT_EQ(std::count(log.begin(), log.end(), "after P1"), 0);
    take();

    // Goes from P1 to P2, the last of three. The next call has to ask for the page after P2, gets
    // null and returns false.
    EXPECT_TRUE(pager->turnForward());
    settle();
    EXPECT_FALSE(pager->turnForward()); // nothing after the last page
    take();
}

TEST_F(PagingTest, PinchZoomsAroundItsCentreWithinTheLimits) {
    auto screen = std::make_shared<ZoomScreen>();
    show(screen);
    std::ostringstream out;
    ui::ScriptRunner runner(ui::ScriptOptions{});
    // After the centre come the finger distances at the start and the end, and their ratio
    // multiplies the scale: 100 / 50 = 2.
    ASSERT_TRUE(runner.runCommand("pinch 100,100 50 100"));
    EXPECT_NEAR(screen->scroll->zoomScale(), 2, 1e-9);
    // The point under the centre stays under it: content (100, 100) now at offset 100.
    EXPECT_NEAR(screen->scroll->contentOffset().x, 100, 1e-6);
    // At scale 2 the content point (100, 100) lies at 200, and 200 less the 100 of the centre
    // gives the offset.
    EXPECT_NEAR(screen->scroll->contentOffset().y, 100, 1e-6);
    // The scale carries over between pinches: 2 times 200 / 20 would be 20, which is held at the
    // maximum of 3.
    ASSERT_TRUE(runner.runCommand("pinch 100,100 20 200"));
    EXPECT_NEAR(screen->scroll->zoomScale(), 3, 1e-9);
    // 3 times 10 / 300 would be 0.1, which is held at the minimum of 1.
    ASSERT_TRUE(runner.runCommand("pinch 200,300 300 10"));
    EXPECT_NEAR(screen->scroll->zoomScale(), 1, 1e-9);
    // A starting distance of 0 gives no ratio, so the command is refused.
    EXPECT_FALSE(runner.runCommand("pinch 100,100 0 10"));
}

TEST_F(PagingTest, HidesBarsOnTapTogglesTheBarForTapsOnTheContent) {
    auto screen = std::make_shared<ui::ViewController>();
    auto navigation = ui::NavigationController::initWithRootViewController(screen);
    show(navigation);
    navigation->setHidesBarsOnTap(true);
    window->tapAt(ui::Point{200, 40}); // on the bar
    settle();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    // This tap lands on the content, below the bar, and hides it. The same point as in the first
    // tap then counts as content and brings the bar back.
    window->tapAt(ui::Point{200, 400});
    settle();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    window->tapAt(ui::Point{200, 40}); // the bar is gone: content again
    settle();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
}
