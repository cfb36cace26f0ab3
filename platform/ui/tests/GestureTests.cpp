/*
 * Tests gesture recognisers by sending touches to a window and moving a test clock forward. The
 * fixture puts three tap recognisers on one screen, all reporting to a shared Recorder that is
 * also their delegate, and the tests compare its log with the expected order of firing. Further
 * views count the touch sets they receive, which shows when a recognised gesture takes touches
 * away from them. Since a single tap is held back until a double tap is ruled out, tests advance
 * the clock before they read the log. Opening addresses, rotation and scripted gestures are
 * covered as well.
 */
#include "UiTestSupport.h"

#include "foundation/Log.h"
#include "ui/Application.h"
#include "ui/Device.h"
#include "ui/LongPressGestureRecognizer.h"
#include "ui/ScriptRunner.h"
#include "ui/ScrollView.h"
#include "ui/TapGestureRecognizer.h"

using namespace uitest;

namespace {

// Writes down which recogniser fired, with its fingers and state.
class Recorder : public ui::Responder, public ui::GestureRecognizerDelegate {
public:
    std::vector<std::string> log;
    // While set, the delegate method below refuses touches outside scroll views, for every
    // recogniser that has this recorder as its delegate.
    bool onlyScrollViews = false;
    void single(ui::GestureRecognizer*) { log.push_back("single"); }
    // Serves both the one-finger and the two-finger double tap; the number of touches tells them
    // apart, as "double/1" or "double/2".
    void twice(ui::GestureRecognizer* r) { log.push_back("double/" + std::to_string(r->numberOfTouches())); }
    void pressed(ui::GestureRecognizer* r) {
        // Any state other than Began is written as "ended", so a further call in between would
        // show up as an extra entry.
        log.push_back(std::string("press/") +
                      (r->state() == ui::GestureRecognizerState::Began ? "began" : "ended"));
    }
    bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer*, ui::Touch* touch) override {
        // The touch's own view has to be a scroll view. A touch on a subview inside one is
        // refused, and so is a touch without a view, as the cast then gives null.
        return !onlyScrollViews || dynamic_cast<ui::ScrollView*>(touch->view().get());
    }
};

class TouchCounter : public ui::View {
public:
    // Holds the size of the touch set for each call, so two fingers arriving together give one
    // entry of 2, not two entries of 1.
    std::vector<size_t> began;
    std::vector<std::string> ends;
    void touchesBeganWithEvent(const ui::TouchSet& t, ui::Event*) override { began.push_back(t.size()); }
    void touchesEndedWithEvent(const ui::TouchSet&, ui::Event*) override { ends.push_back("ended"); }
    void touchesCancelledWithEvent(const ui::TouchSet&, ui::Event*) override { ends.push_back("cancelled"); }
};

// The reader's arrangement: one-finger single and double taps, a two-finger double tap,
// the single tap waiting for the one-finger double tap to fail.
class Gestures : public UiTest {
protected:
    std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<ui::TapGestureRecognizer> single, twice, twoFingers;
    void SetUp() override {
        show(screen);
        single = std::make_shared<ui::TapGestureRecognizer>(recorder, &Recorder::single);
        twice = std::make_shared<ui::TapGestureRecognizer>(recorder, &Recorder::twice);
        twice->setNumberOfTapsRequired(2);
        twoFingers = std::make_shared<ui::TapGestureRecognizer>(recorder, &Recorder::twice);
        twoFingers->setNumberOfTapsRequired(2);
        twoFingers->setNumberOfTouchesRequired(2);
        // Holds the single tap back until the one-finger double tap has failed. Without this a
        // double tap would also be logged as a single one.
        single->requireGestureRecognizerToFail(twice);
        for (auto& r : {single, twice, twoFingers}) {
            r->setDelegate(recorder);
            screen->view()->addGestureRecognizer(r);
        }
    }
};

} // namespace

TEST_F(Gestures, ASingleTapWaitsForTheDoubleTapToFailAndADoubleTapDropsIt) {
    window->tapAt(ui::Point{100, 100});
    EXPECT_TRUE(recorder->log.empty()) << "the single tap waits for a second tap";
    // Nothing has fired after 0.3 seconds, and the single tap is there after 0.4, so the wait for
    // a second tap ends between the two.
    advance(0.3);
    EXPECT_TRUE(recorder->log.empty());
    advance(0.1);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"single"}));

    recorder->log.clear();
    window->tapAt(ui::Point{100, 100});
    advance(0.2);
    window->tapAt(ui::Point{105, 100});
    // A full second outlasts the wait, so a single tap wrongly kept pending would have reached the
    // log by now.
    advance(1);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"double/1"}));
    // The location is that of the second tap, 5 points to the right of the first.
    EXPECT_EQ(twice->locationInView(screen->view().get()), (ui::Point{105, 100}));

    // Taps too far apart in time or place are two single taps.
    recorder->log.clear();
    // Each pause of 0.5 seconds is longer than the wait for a second tap, so the single tap fires
    // before the next touch arrives.
    window->tapAt(ui::Point{100, 100});
    advance(0.5);
    window->tapAt(ui::Point{100, 100});
    advance(0.5);
    window->tapAt(ui::Point{100, 300});
    advance(0.5);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"single", "single", "single"}));
}

TEST_F(Gestures, TwoFingersTapTogetherAndReachTheViewAsOneTouchSet) {
    auto target = std::make_shared<TouchCounter>();
    target->setFrame(ui::Rect(0, 200, 375, 200));
    screen->view()->addSubview(target);
    window->tapWithTouchesAt({{100, 300}, {160, 300}});
    advance(0.1);
    window->tapWithTouchesAt({{100, 300}, {160, 300}});
    advance(1);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"double/2"}));
    // Each of the two taps brought both fingers in one call.
    EXPECT_EQ(target->began, (std::vector<size_t>{2, 2}));
    EXPECT_EQ(target->ends, (std::vector<std::string>{"ended", "cancelled"})) << "the recognised tap cancels";
}

TEST_F(Gestures, TheDelegateDecidesWhichTouchesARecogniserSees) {
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect(0, 300, 375, 200));
    screen->view()->addSubview(scroll);
    recorder->onlyScrollViews = true;
    // This point lies above the scroll view, which covers y 300 to 500; the later tap at y 400
    // falls inside it.
    window->tapAt(ui::Point{100, 100});
    advance(1);
    EXPECT_TRUE(recorder->log.empty());
    window->tapAt(ui::Point{100, 400});
    advance(1);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"single"}));
}

TEST_F(Gestures, ALongPressBeginsAfterHalfASecondHeldStillAndTakesTheTouchFromTaps) {
    auto press = std::make_shared<ui::LongPressGestureRecognizer>(recorder, &Recorder::pressed);
    screen->view()->addGestureRecognizer(press);
    window->touchDown(ui::Point{100, 100});
    advance(0.4);
    EXPECT_TRUE(recorder->log.empty());
    // The finger has now been down for 0.6 seconds in all, past the half second at which the press
    // begins.
    advance(0.2);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"press/began"}));
    window->touchUp(ui::Point{100, 100});
    advance(1);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"press/began", "press/ended"}))
        << "no tap after a long press";

    // A short touch is a tap; a finger that moves away is no press.
    recorder->log.clear();
    window->tapAt(ui::Point{100, 100});
    // Lets the single tap fire first, so that the next touch is not taken as the second half of a
    // double tap.
    advance(1);
    window->touchDown(ui::Point{100, 100});
    // Moving 30 points rules out both the press and a tap, so this touch adds nothing to the log
    // although it is held for a second.
    window->touchMove(ui::Point{100, 130});
    advance(1);
    window->touchUp(ui::Point{100, 130});
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"single"}));
}

TEST_F(Gestures, ALongPressThatHasBegunKeepsItsTouchFromTheScrollViewAroundIt) {
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect(0, 300, 375, 200));
    // Content 1000 high in a frame 200 high leaves 800 points to scroll, so an offset of zero
    // below is not for lack of room.
    scroll->setContentSize(ui::Size{375, 1000});
    screen->view()->addSubview(scroll);
    auto press = std::make_shared<ui::LongPressGestureRecognizer>(recorder, &Recorder::pressed);
    scroll->addGestureRecognizer(press);
    window->touchDown(ui::Point{100, 450});
    // The press must begin before the finger moves; moving first would let the scroll view have
    // the touch, as the second half of the test shows.
    advance(0.6);
    for (double y = 440; y >= 350; y -= 10)
        window->touchMove(ui::Point{100, y});
    window->touchUp(ui::Point{100, 350});
    advance(1);
    EXPECT_EQ(scroll->contentOffset(), (ui::Point{0, 0})) << "the press held the touch";
    ASSERT_FALSE(recorder->log.empty());
    EXPECT_EQ(recorder->log.front(), "press/began");
    // After the touch ends the recogniser is back in its starting state, ready for another press.
    EXPECT_EQ(press->state(), ui::GestureRecognizerState::Possible) << "the press ended with the touch";
    // With no view given, the location is in the same coordinates as the points sent to the
    // window.
    EXPECT_EQ(press->locationInView(nullptr), (ui::Point{100, 350}));

    // Without the press the same drag scrolls.
    recorder->log.clear();
    press->setEnabled(false);
    window->touchDown(ui::Point{100, 450});
    for (double y = 440; y >= 350; y -= 10)
        window->touchMove(ui::Point{100, y});
    window->touchUp(ui::Point{100, 350});
    advance(1);
    // The finger moved up by 100 points. The loose bound leaves room for distance used up before
    // scrolling starts.
    EXPECT_GT(scroll->contentOffset().y, 50);
}

TEST_F(Gestures, ALongPressAsksItsDelegateAndDoesNothingWhileDisabled) {
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect(0, 300, 375, 200));
    screen->view()->addSubview(scroll);
    auto press = std::make_shared<ui::LongPressGestureRecognizer>(recorder, &Recorder::pressed);
    press->setDelegate(recorder);
    screen->view()->addGestureRecognizer(press);
    recorder->onlyScrollViews = true;
    auto hold = [&](ui::Point p) {
        window->touchDown(p);
        advance(1);
        // The hold lasts longer than a press needs, and the second after release lets a waiting
        // single tap fire.
        window->touchUp(p);
        advance(1);
    };
    // The taps share this delegate, so the refused touch gives neither a press nor a single tap.
    hold(ui::Point{100, 100});
    EXPECT_TRUE(recorder->log.empty()) << "the delegate refused a touch outside the scroll view";
    hold(ui::Point{100, 400});
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"press/began", "press/ended"}));

    recorder->log.clear();
    press->setEnabled(false);
    hold(ui::Point{100, 400});
    // The tap recogniser sets no limit on this one-second hold: once the press is disabled, the
    // same touch counts as a single tap.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"single"})) << "a disabled press holds no touch";
}

TEST(Application, RecordsAndLogsTheAddressesItIsAskedToOpenAndRunsNone) {
    auto& app = ui::Application::sharedApplication();
    ns::LogCapture capture;
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {{"https://example.com/a.pdf", true}, {"http://x.it", true}, {"mailto:a@b.it", true},
                 {"www.example.com", false},          {"", false},           {"1http://x", false}};
    for (auto& c : cases) {
        EXPECT_EQ(app.canOpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(app.openURL(c.url), c.opens) << c.url;
    }
    // The whole list is compared, so refused addresses must leave no entry and the shared
    // application must hold none from an earlier test.
    EXPECT_EQ(app.openedURLs(),
              (std::vector<std::string>{"https://example.com/a.pdf", "http://x.it", "mailto:a@b.it"}));
    EXPECT_TRUE(capture.contains("opening https://example.com/a.pdf"));
}

namespace {

class RotatingScreen : public ui::ViewController {
public:
    std::vector<std::string> log;
    void willRotateToInterfaceOrientationDuration(long o, double) override {
        // The width is logged with the orientation to show whether the view had already been
        // resized when the call came.
        log.push_back("will " + std::to_string(o) + " " + std::to_string(int(view()->bounds().width())));
    }
    void willAnimateRotationToInterfaceOrientationDuration(long o, double) override {
        log.push_back("animate " + std::to_string(o) + " " + std::to_string(int(view()->bounds().width())));
    }
    void didRotateFromInterfaceOrientation(long o) override { log.push_back("did " + std::to_string(o)); }
};

} // namespace

TEST_F(Gestures, RotationTellsTheVisibleScreensAndTurnsTheWindow) {
    auto top = std::make_shared<RotatingScreen>();
    auto below = std::make_shared<RotatingScreen>();
    show(below);
    below->presentViewControllerAnimatedCompletion(top, false, nullptr);
    settle();
    window->rotateToInterfaceOrientation(3);
    // Turning from 1 to 3, the first call still sees the old width of 375, the second sees the new
    // 667, and the last one is given the old orientation, 1.
    EXPECT_EQ(top->log, (std::vector<std::string>{"will 3 375", "animate 3 667", "did 1"}));
    // The presenting screen is told too, although another one is shown over it.
    EXPECT_EQ(below->log.size(), 3u);
    EXPECT_EQ(ui::Device::currentDevice().orientation(), 3);
    window->rotateToInterfaceOrientation(4);
    EXPECT_EQ(top->view()->bounds().width(), 667) << "landscape to landscape keeps the size";
    window->rotateToInterfaceOrientation(1);
    EXPECT_EQ(top->view()->bounds().width(), 375);
    // The main screen is shared by the whole process, so its portrait size is put back.
    ui::Screen::mainScreen().setSize(ui::Size{375, 667});
}

TEST_F(Gestures, ScriptsTapDoubleTapAndLongPressAtAPointOrAnOutlet) {
    auto press = std::make_shared<ui::LongPressGestureRecognizer>(recorder, &Recorder::pressed);
    screen->view()->addGestureRecognizer(press);
    auto spot = std::make_shared<ui::View>(ui::Rect(200, 400, 100, 100));
    spot->setOutletName("spot");
    screen->view()->addSubview(spot);
    ui::ScriptOptions options;
    // The script runs on the fixture's clock, so its waits count for the recognisers.
    options.clock = &clock;
    ui::ScriptRunner runner(options);
    // The first wait lets the single tap fire before the double tap starts; otherwise the touches
    // could be counted together.
    std::istringstream script("tap 100,100\nwait 0.5\ndouble-tap @spot\nwait 0.5\nlong-press 50,60\n");
    ASSERT_EQ(runner.run(script, "gestures.script"), 0) << runner.error();
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"single", "double/1", "press/began", "press/ended"}));
    EXPECT_EQ(press->locationInView(nullptr), (ui::Point{50, 60}));
    // 900 is beyond the screen's width of 375. The run then returns 1 instead of 0, and error()
    // holds the reason.
    std::istringstream offScreen("double-tap 900,10\n");
    EXPECT_EQ(runner.run(offScreen, "gestures.script"), 1);
    EXPECT_NE(runner.error().find("off the screen"), std::string::npos);
}

namespace {

// A scroll view that zooms its one content view.
class Zooming : public ui::ScrollViewDelegate {
public:
    std::shared_ptr<ui::View> content = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 300));
    std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView&) override { return content; }
};

class ZoomingScroll : public ui::ScrollView {
public:
    using ui::ScrollView::ScrollView;
    // These counters work as in TouchCounter. The overrides do not call ScrollView's own touch
    // methods, so the pinch has to work without them.
    std::vector<size_t> began;
    std::vector<std::string> ends;
    void touchesBeganWithEvent(const ui::TouchSet& t, ui::Event*) override { began.push_back(t.size()); }
    void touchesEndedWithEvent(const ui::TouchSet&, ui::Event*) override { ends.push_back("ended"); }
    void touchesCancelledWithEvent(const ui::TouchSet&, ui::Event*) override { ends.push_back("cancelled"); }
};

} // namespace

TEST_F(Gestures, TwoFingersOverAZoomingScrollViewTapUntilTheyMoveApartAndThenPinch) {
    auto zooming = std::make_shared<Zooming>();
    auto scroll = std::make_shared<ZoomingScroll>(ui::Rect(0, 300, 375, 300));
    // A maximum of 4 leaves room for the zoom of 2 expected below.
    scroll->setMaximumZoomScale(4);
    scroll->setContentSize(ui::Size{375, 300});
    scroll->addSubview(zooming->content);
    // The content takes no touches, so they land on the scroll view itself, where they are
    // counted.
    zooming->content->setUserInteractionEnabled(false);
    scroll->setDelegate(zooming);
    screen->view()->addSubview(scroll);
    window->tapWithTouchesAt({{150, 400}, {200, 400}});
    advance(0.1);
    window->tapWithTouchesAt({{150, 400}, {200, 400}});
    advance(1);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"double/2"}));
    EXPECT_EQ(scroll->zoomScale(), 1);
    window->touchesDown({{150, 400}, {200, 400}});
    // The fingers go from 50 to 100 points apart around the same middle, which doubles the zoom
    // scale from 1 to 2.
    window->touchesMove({{125, 400}, {225, 400}});
    window->touchesUp({{125, 400}, {225, 400}});
    EXPECT_EQ(scroll->zoomScale(), 2);
    // The first tap ends, the second is the recognised double tap, the pinch takes the third.
    EXPECT_EQ(scroll->ends, (std::vector<std::string>{"ended", "cancelled", "cancelled"}));
    EXPECT_EQ(scroll->began, (std::vector<size_t>{2, 2, 2}));
    advance(1);
    EXPECT_EQ(recorder->log.size(), 1u) << "a pinch is no tap";
}
