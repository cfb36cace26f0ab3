/*
 * Drives synthetic touches through a window and checks which views, controllers, recognisers and
 * controls receive them. The fixture nests a recording view inside a plain panel inside the
 * screen's root view, so one touch point has different coordinates at each level. Touches go in at
 * the window and come out as phase names in the logs of the view or the screen, which the tests
 * compare. Later tests add a tap recogniser, a button or a scroll view to the same tree, to see
 * who wins when several could take the touch.
 */
#include "UiTestSupport.h"

#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/TapGestureRecognizer.h"

using namespace uitest;

namespace {

// A view that writes down the touches it gets and where, in its own and in the root's coordinates.
class TouchView : public ui::View {
public:
    std::vector<std::string> log;
    std::vector<ui::Point> local, inRoot;
    ui::View* root = nullptr; // the screen's root view, which holds this one
    // Each call adds one entry to all three vectors, so an index names the same event in log,
    // local and inRoot. Only one touch of the set is recorded, which is enough for the
    // single-finger tests here. The locations are taken during the callback, and root has to be
    // set before the first touch arrives.
    void note(const char* phase, const ui::TouchSet& touches) {
        log.push_back(phase);
        auto t = ui::anyObject(touches);
        local.push_back(t->locationInView(this));
        inRoot.push_back(t->locationInView(root));
    }
    void touchesBeganWithEvent(const ui::TouchSet& t, ui::Event*) override { note("began", t); }
    void touchesMovedWithEvent(const ui::TouchSet& t, ui::Event*) override { note("moved", t); }
    void touchesEndedWithEvent(const ui::TouchSet& t, ui::Event*) override { note("ended", t); }
    void touchesCancelledWithEvent(const ui::TouchSet& t, ui::Event*) override { note("cancelled", t); }
};

// Tallies actions by source: tapped has the signature the recogniser is given and pressed the one
// a control is given, so one object can show which of the two fired.
class Counter : public ui::Responder {
public:
    int taps = 0, presses = 0;
    void tapped() { ++taps; }
    void pressed(ui::Control*) { ++presses; }
};

// A screen that takes the touches that reach it (its root view passes them on).
class TouchScreen : public ui::ViewController {
public:
    std::vector<std::string> log;
    void touchesBeganWithEvent(const ui::TouchSet&, ui::Event*) override { log.push_back("began"); }
    void touchesEndedWithEvent(const ui::TouchSet&, ui::Event*) override { log.push_back("ended"); }
};

// The frames add up: the panel starts at (50, 100) and inner at (20, 30) within it, so inner
// covers (70, 130) to (170, 230) in the root view. The point (75, 135) used by the tests is
// therefore (5, 5) in inner.
class Touches : public UiTest {
protected:
    std::shared_ptr<TouchScreen> screen = std::make_shared<TouchScreen>();
    std::shared_ptr<TouchView> inner = std::make_shared<TouchView>();
    std::shared_ptr<ui::View> panel = std::make_shared<ui::View>(ui::Rect(50, 100, 200, 200));
    void SetUp() override {
        show(screen);
        inner->setFrame(ui::Rect(20, 30, 100, 100));
        inner->root = screen->view().get();
        panel->addSubview(inner);
        screen->view()->addSubview(panel);
    }
};

} // namespace

TEST_F(Touches, ReachTheDeepestViewUnderThePointWithLocationsInAnyView) {
    window->touchDown(ui::Point{75, 135});
    window->touchMove(ui::Point{80, 140});
    window->touchUp(ui::Point{80, 140});
    EXPECT_EQ(inner->log, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(inner->local[0], (ui::Point{5, 5}));
    EXPECT_EQ(inner->inRoot[0], (ui::Point{75, 135}));
    EXPECT_EQ(inner->local[2], (ui::Point{10, 10}));
    // The inner view overrides the touch methods without passing them on, so nothing may reach the
    // controller.
    EXPECT_TRUE(screen->log.empty());
}

TEST_F(Touches, PassOverHiddenAndNonInteractiveViewsToTheScreen) {
    // The changes run in order on the same views, and each first undoes the one before it. That
    // leaves one obstacle at a time: a hidden inner view, then a panel without interaction, then a
    // panel with zero alpha. The last two sit on the parent, so they show that a whole subtree is
    // passed over.
    for (auto change : {std::function<void()>([&] { inner->setHidden(true); }), std::function<void()>([&] {
                            inner->setHidden(false);
                            panel->setUserInteractionEnabled(false);
                        }),
                        std::function<void()>([&] {
                            panel->setUserInteractionEnabled(true);
                            panel->setAlpha(0);
                        })}) {
        change();
        screen->log.clear();
        window->tapAt(ui::Point{75, 135});
        EXPECT_EQ(screen->log, (std::vector<std::string>{"began", "ended"}));
    }
    EXPECT_TRUE(inner->log.empty());
}

TEST_F(Touches, ATapRecogniserFiresAndCancelsTheTouchesUnlessToldNot) {
    auto counter = std::make_shared<Counter>();
    auto tap = std::make_shared<ui::TapGestureRecognizer>(counter, &Counter::tapped);
    screen->view()->addGestureRecognizer(tap);
    window->tapAt(ui::Point{75, 135});
    EXPECT_EQ(counter->taps, 1);
    // The recogniser sits on the root view, an ancestor of inner. The touch is still delivered to
    // inner at first, and its end is replaced by a cancel once the tap is recognised.
    EXPECT_EQ(inner->log, (std::vector<std::string>{"began", "cancelled"}));
    tap->setCancelsTouchesInView(false);
    window->tapAt(ui::Point{75, 135});
    EXPECT_EQ(counter->taps, 2);
    EXPECT_EQ(inner->log.back(), "ended");
    // A drag is no tap.
    window->touchDown(ui::Point{75, 135});
    // The finger travels 45 points down, and the count stays at the 2 taps made before.
    window->touchMove(ui::Point{75, 180});
    window->touchUp(ui::Point{75, 180});
    EXPECT_EQ(counter->taps, 2);
}

TEST_F(Touches, AButtonsTapWinsOverARecogniserAroundIt) {
    auto counter = std::make_shared<Counter>();
    screen->view()->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(counter, &Counter::tapped));
    auto button = std::make_shared<ui::Button>(ui::Rect(10, 400, 100, 44));
    // The recogniser and the button share one counter, so the two tallies tell which of them took
    // the tap at (50, 420), a point inside both the button and the root view.
    button->addTargetActionForControlEvents(counter, &Counter::pressed, ui::ControlEventTouchUpInside);
    screen->view()->addSubview(button);
    window->tapAt(ui::Point{50, 420});
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(counter->taps, 0);
    button->setEnabled(false);
    window->tapAt(ui::Point{50, 420});
    EXPECT_EQ(counter->presses, 1) << "a disabled button takes no touch";
}

TEST_F(Touches, DraggingAScrollViewMovesItsContentAndPagingSnaps) {
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect(0, 400, 300, 200));
    // Content 900 wide in a 300-wide view makes three pages, at offsets 0, 300 and 600.
    scroll->setContentSize(ui::Size{900, 200});
    scroll->setPagingEnabled(true);
    auto content = std::make_shared<TouchView>();
    content->setFrame(ui::Rect(0, 0, 900, 200));
    content->root = screen->view().get();
    scroll->addSubview(content);
    screen->view()->addSubview(scroll);
    window->touchDown(ui::Point{250, 500});
    // Ten moves, from x = 240 down to 60, imitate a gradual drag. Together with the start at 250
    // the finger travels 190 points left, which is more than half of a 300-point page.
    for (int x = 240; x >= 60; x -= 20)
        window->touchMove(ui::Point{double(x), 500});
    window->touchUp(ui::Point{60, 500});
    EXPECT_EQ(scroll->contentOffset(), (ui::Point{300, 0})) << "190 points dragged snaps to the second page";
    EXPECT_EQ(content->log.front(), "began");
    // The content saw the touch begin, but the scroll view took it over as a drag, so the content
    // gets a cancel and no end.
    EXPECT_EQ(content->log.back(), "cancelled");
    // Taps still reach the content, at content coordinates.
    window->tapAt(ui::Point{10, 410});
    EXPECT_EQ(content->log.back(), "ended");
    // The point (10, 410) is (10, 10) in the scroll view's frame; the offset of 300 is added to x,
    // which gives 310.
    EXPECT_EQ(content->local.back(), (ui::Point{310, 10}));
}
