/*
 * Puts screens and alerts on a window and turns raw finger positions into touches, taps, drags and
 * pinches. A touch runs from touchesDown through touchesMove to touchesUp, with its state in
 * touch_, which is null between touches. The view hit at the start keeps receiving the touch until
 * a scroll view, a pinch or a recogniser takes it over, and the view is then told of a
 * cancellation. Screens are inserted below alerts, their did... callbacks wait for the main run
 * loop, and layout requests are merged into one pass there.
 */
#include "ui/Window.h"

#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "ui/AlertPanel.h"
#include "ui/Button.h"
#include "ui/Device.h"
#include "ui/GestureRecognizer.h"
#include "ui/KeyInput.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Weak, so being key doesn't keep a window alive; keyWindow() is null once it has been destroyed.
std::weak_ptr<Window>& keyWindowRef() {
    static std::weak_ptr<Window> key;
    return key;
}

// Shared by all windows: at most one layout pass is waiting on the run loop.
bool layoutScheduled = false;

// A finger moving further than this from where it went down is a drag, not a tap.
constexpr double tapSlop = 10;

} // namespace

// Everything known about one touch, from the fingers going down to their lifting. scroll and
// scrolls are filled for one finger, zoom and distance for two, so a touch either scrolls or
// pinches.
struct Window::TouchState {
    std::vector<std::shared_ptr<Touch>> touches;
    std::shared_ptr<View> view;
    Point start;
    Point last;
    bool moved = false;
    std::shared_ptr<ScrollView> scroll;
    std::vector<std::shared_ptr<ScrollView>>
        scrolls; // enabled scroll views around the touch, innermost first
    bool scrolling = false;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    // Two fingers over a scroll view that zooms: once they move apart or together they pinch it.
    std::shared_ptr<ScrollView> zoom;
    // The distance at the start until the pinch begins, then the distance at the latest move.
    double distance = 0;
    bool pinching = false;

    // A continuous gesture that has begun (a long press) holds the touch: no scroll view takes
    // it over, and only that gesture sees its end.
    bool held() const {
        return std::any_of(recognizers.begin(), recognizers.end(), [](auto& r) { return r->hasBegun(); });
    }
    // The view under the fingers loses them (to a recogniser, a pinch or a scroll view).
    void cancel(const TouchSet& set, Event& event, double now) {
        // Each touch is moved to where it already is, which changes its phase without shifting its
        // position.
        for (auto& touch : touches)
            touch->moveTo(touch->locationInView(nullptr), now, TouchPhase::Cancelled);
        view->touchesCancelledWithEvent(set, &event);
    }
};

Window::Window(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::whiteColor());
}

Window::~Window() = default;

std::shared_ptr<Window> Window::keyWindow() {
    return keyWindowRef().lock();
}

bool Window::isKeyWindow() const {
    return keyWindowRef().lock().get() == this;
}

// A root that isn't in a view tree is inserted at the back and starts appearing now, with
// viewDidAppear left to the run loop. When the root is already in place, this only makes the
// window key and visible and asks for layout.
void Window::makeKeyAndVisible() {
    keyWindowRef() = std::static_pointer_cast<Window>(shared_from_this());
    setHidden(false);
    if (root_ && !root_->isViewLoaded()) {
        auto& v = root_->view();
        v->setFrame(bounds());
        insertSubviewAtIndex(v, 0);
        root_->beginAppearanceTransition(true, false);
        auto root = root_;
        ns::RunLoop::mainRunLoop().perform([root] {
            if (root->isViewLoaded())
                if (Window* w = root->view()->window())
                    w->layoutIfNeeded();
            root->endAppearanceTransition();
        });
    } else if (root_ && !root_->view()->superview()) {
        root_->view()->setFrame(bounds());
        insertSubviewAtIndex(root_->view(), 0);
        root_->beginAppearanceTransition(true, false);
        auto root = root_;
        ns::RunLoop::mainRunLoop().perform([root] { root->endAppearanceTransition(); });
    }
    scheduleLayoutPass();
}

void Window::setRootViewController(const std::shared_ptr<ViewController>& vc) {
    if (vc == root_)
        return;
    auto old = root_;
    // A window that isn't key or is hidden just stores the new root; makeKeyAndVisible puts its
    // view in later.
    bool visible = isKeyWindow() && !isHidden();
    if (old && old->isViewLoaded() && old->view()->superview().get() == this) {
        // The old screen goes through its whole disappearance here, without the run loop, so it is
        // finished before the new one begins to appear.
        old->beginAppearanceTransition(false, false);
        old->view()->removeFromSuperview();
        old->endAppearanceTransition();
    }
    root_ = vc;
    if (visible && vc) {
        auto& v = vc->view();
        v->setFrame(bounds());
        insertSubviewAtIndex(v, 0);
        vc->beginAppearanceTransition(true, false);
        ns::RunLoop::mainRunLoop().perform([vc] { vc->endAppearanceTransition(); });
    }
}

void Window::addPresentedView(const std::shared_ptr<View>& view) {
    // At the end by default, or at the index of the lowest alert, so that alerts stay above a
    // screen presented while they are up.
    size_t index = subviews().size();
    for (size_t i = 0; i < subviews().size(); ++i)
        if (dynamic_cast<AlertPanel*>(subviews()[i].get())) {
            index = i;
            break;
        }
    insertSubviewAtIndex(view, index);
}

void Window::insertViewBelowPresented(const std::shared_ptr<View>& view,
                                      const std::shared_ptr<View>& presented) {
    const auto& s = subviews();
    auto it = std::find(s.begin(), s.end(), presented);
    view->setFrame(bounds());
    // Inserting at the presented view's own index pushes that view one place up, leaving the new
    // one just beneath it. If it isn't in the window, the view goes to the back.
    insertSubviewAtIndex(view, it == s.end() ? 0 : size_t(it - s.begin()));
}

void Window::addAlertView(const std::shared_ptr<View>& view) {
    view->setFrame(bounds());
    addSubview(view);
}

std::shared_ptr<View> Window::topAlertView() const {
    const auto& s = subviews();
    // Later subviews lie on top, so the search runs from the end.
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if (dynamic_cast<AlertPanel*>(it->get()) && !(*it)->isHidden())
            return *it;
    return nullptr;
}

// The current responder is asked to resign only when another view takes over, and its refusal
// leaves everything as it was. With a null view the field is simply cleared and the keyboard
// hidden.
bool Window::makeFirstResponder(const std::shared_ptr<View>& view) {
    auto current = firstResponder_.lock();
    if (current == view)
        return true;
    if (current && view) {
        // While this is set, a nested call with null leaves the keyboard up, so going from one
        // text input to another doesn't hide it in between.
        switchingResponder_ = true;
        bool resigned = current->resignFirstResponder();
        switchingResponder_ = false;
        if (!resigned)
            return false;
    }
    firstResponder_ = view;
    if (view && dynamic_cast<KeyInput*>(view.get()))
        Keyboard::setVisible(true);
    else if (!switchingResponder_)
        Keyboard::setVisible(false);
    return true;
}

void Window::scheduleLayoutPass() {
    if (layoutScheduled)
        return;
    layoutScheduled = true;
    ns::RunLoop::mainRunLoop().perform([] {
        // Cleared before the layout runs, so a request made during it queues another pass. The
        // window laid out is the one that is key at this moment, not necessarily the one that
        // asked.
        layoutScheduled = false;
        if (auto w = keyWindow())
            w->layoutIfNeeded();
    });
}

// If the queued block is dropped without running, the flag would stay set and block later passes;
// this clears it.
void Window::resetScheduledLayoutPass() {
    layoutScheduled = false;
}

bool Window::isTouching() const {
    return bool(touch_);
}

namespace {

// Uses the first two points: (0,0) and (30,40) give 50, and fewer than two give 0.
double spread(const std::vector<Point>& p) {
    return p.size() < 2 ? 0 : std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
}
// Needs at least one point; a single one is its own midpoint.
Point midpoint(const std::vector<Point>& p) {
    return p.size() < 2 ? p.front() : Point{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
}

// Taps in a row: each within this many seconds and points of the one before.
constexpr double multipleTapInterval = 0.35;
constexpr double multipleTapDistance = 40;

} // namespace

void Window::touchDown(Point p) {
    touchesDown({p});
}

// Ignored while another touch is going on. When no view is hit, touch_ stays null, and the moves
// and the lift that follow do nothing.
void Window::touchesDown(const std::vector<Point>& points) {
    if (points.empty() || touch_)
        return;
    // Pending layout runs first, so that the hit test sees current frames.
    layoutIfNeeded();
    Point p = points.front();
    auto hit = hitTestWithEvent(p, nullptr);
    if (!hit)
        return;
    touch_ = std::make_unique<TouchState>();
    auto self = std::static_pointer_cast<Window>(shared_from_this());
    for (Point q : points)
        touch_->touches.push_back(std::make_shared<Touch>(self, hit, q, ns::Clock::now()));
    touch_->view = hit;
    touch_->start = touch_->last = p;
    if (points.size() == 1) {
        for (auto v = hit; v; v = v->superview())
            if (auto sv = std::dynamic_pointer_cast<ScrollView>(v); sv && sv->isScrollEnabled())
                touch_->scrolls.push_back(sv);
        // The innermost scroll view is the default. It keeps the drag even if no scroll view
        // around the touch can move that way.
        if (!touch_->scrolls.empty())
            touch_->scroll = touch_->scrolls.front();
    } else if (points.size() == 2) {
        touch_->distance = spread(points);
        // Searched from the point between the fingers, not from the view hit by the first one.
        // Only a scroll view whose delegate names a view to zoom qualifies.
        for (auto v = hitTestWithEvent(midpoint(points), nullptr); v; v = v->superview())
            if (auto sv = std::dynamic_pointer_cast<ScrollView>(v)) {
                auto d = sv->delegate();
                if (d && d->viewForZoomingInScrollView(*sv)) {
                    touch_->zoom = sv;
                    break;
                }
            }
    }
    // Recognisers of the view and the views around it; a button's own tap wins over those around it.
    bool isButton = dynamic_cast<Button*>(hit.get()) != nullptr;
    for (auto v = hit; v; v = v->superview())
        if (v == hit || !isButton)
            for (auto& r : v->gestureRecognizers())
                touch_->recognizers.push_back(r);
    TouchSet set(touch_->touches.begin(), touch_->touches.end());
    TouchSequence began{p, p, false, points.size(), 1, touch_->touches.front(), 0};
    // A copy, so that the loop stays valid if a recogniser's action ends the touch and with it
    // touch_.
    auto recognizers = touch_->recognizers;
    for (auto& r : recognizers)
        r->touchSequenceBegan(began);
    Event event(set, ns::Clock::now());
    hit->touchesBeganWithEvent(set, &event);
}

void Window::touchMove(Point p) {
    touchesMove({p});
}

void Window::touchesMove(const std::vector<Point>& points) {
    if (!touch_ || points.size() != touch_->touches.size())
        return;
    auto& t = *touch_;
    Point p = points.front();
    double now = ns::Clock::now();
    for (size_t i = 0; i < points.size(); ++i)
        t.touches[i]->moveTo(points[i], now, TouchPhase::Moved);
    TouchSet set(t.touches.begin(), t.touches.end());
    Event event(set, now);
    if (t.zoom) {
        // Two fingers that change their distance pinch the scroll view, which takes them over.
        double d = spread(points);
        // Measured from the starting distance: from 100, a move to 105 does nothing yet, and one
        // to 120 begins the pinch. Setting moved as well keeps the touch from counting as a tap.
        if (!t.pinching && std::abs(d - t.distance) > tapSlop) {
            t.pinching = t.moved = true;
            t.cancel(set, event, now);
        }
        if (t.pinching) {
            // The factor is relative to the previous move: 100 to 120 gives 1.2, then 120 to 132
            // gives 1.1. A zero distance is skipped, as it would give no usable ratio.
            if (t.distance > 0 && d > 0) {
                Point mid = midpoint(points);
                Rect frame = t.zoom->convertRectToView(t.zoom->bounds(), this);
                // The centre is passed relative to the scroll view's corner: a midpoint of
                // (150,300) over a view at (0,100) becomes (150,200).
                t.zoom->pinchBy(d / t.distance, Point{mid.x - frame.minX(), mid.y - frame.minY()});
            }
            t.distance = d;
            return;
        }
    }
    // Once set, moved stays set, so a finger that returns to its start is still dragging, and the
    // direction is chosen just once.
    if (!t.moved && std::hypot(p.x - t.start.x, p.y - t.start.y) > tapSlop) {
        t.moved = true;
        // The drag goes to the innermost scroll view that can move its way (a page's
        // scroll view whose content fits leaves a sideways drag to the pager around it).
        bool sideways = std::abs(p.x - t.start.x) > std::abs(p.y - t.start.y);
        for (auto& sv : t.scrolls)
            if (sideways ? sv->canScrollHorizontally() : sv->canScrollVertically()) {
                t.scroll = sv;
                break;
            }
    }
    auto recognizers = t.recognizers;
    for (auto& r : recognizers)
        r->touchSequenceMoved(p);
    // A held touch can't start scrolling, but scrolling already under way goes on.
    if (t.scroll && t.moved && (t.scrolling || !t.held())) {
        if (!t.scrolling) {
            // The scroll view takes the touch over: the view under it loses it.
            t.scrolling = true;
            t.cancel(set, event, now);
            t.scroll->dragBegan();
        }
        // Counted from the last position, not from the start: a finger going from y 100 to 106 and
        // then 115 starts the drag with 9, so the content doesn't jump by the slop.
        t.scroll->dragMovedBy(p.x - t.last.x, p.y - t.last.y);
    } else {
        t.view->touchesMovedWithEvent(set, &event);
    }
    t.last = p;
}

void Window::touchUp(Point p) {
    touchesUp({p});
}

void Window::touchesUp(const std::vector<Point>& points) {
    if (!touch_ || points.empty())
        return;
    // Taken out of touch_ before any callback runs, so isTouching() is already false in them and a
    // new touch can begin.
    auto state = std::move(touch_);
    auto& t = *state;
    Point p = points.front();
    // A finished pinch or scroll ends here: recognisers aren't offered the sequence, and the view
    // was told of the cancellation when the takeover began.
    if (t.pinching)
        return;
    if (t.scrolling) {
        if (p.x != t.last.x || p.y != t.last.y)
            t.scroll->dragMovedBy(p.x - t.last.x, p.y - t.last.y);
        t.scroll->dragEnded();
        return;
    }
    double now = ns::Clock::now();
    // With fewer points than touches, the remaining fingers end at the first point.
    for (size_t i = 0; i < t.touches.size(); ++i)
        t.touches[i]->moveTo(i < points.size() ? points[i] : p, now, TouchPhase::Ended);
    unsigned tapCount = 1;
    if (!t.moved) {
        // Compared with the tap just before, not the first of the row: taps at 0, 0.3 and 0.6
        // seconds in one place count 1, 2 and 3. A different number of fingers starts a new row.
        bool inRow = now - lastTap_.time <= multipleTapInterval && lastTap_.touches == t.touches.size() &&
                     std::hypot(p.x - lastTap_.point.x, p.y - lastTap_.point.y) <= multipleTapDistance;
        tapCount = inRow ? lastTap_.count + 1 : 1;
        lastTap_ = {now, p, t.touches.size(), tapCount};
    } else {
        lastTap_ = {};
    }
    // Numbers finished sequences from 1; the one sent at touch down carries 0.
    static uint64_t serial = 0;
    TouchSequence sequence{t.start, p, t.moved, t.touches.size(), tapCount, t.touches.front(), ++serial};
    bool held = t.held();
    bool cancel = false;
    // The loop doesn't stop at the first recogniser that accepts, so several can act on one touch.
    // One accepting recogniser that cancels touches is enough for the view to get a cancellation
    // instead of an end.
    for (auto& r : t.recognizers)
        if ((!held || r->hasBegun()) && r->offerTouchSequence(sequence) && r->cancelsTouchesInView())
            cancel = true;
    TouchSet set(t.touches.begin(), t.touches.end());
    Event event(set, now);
    if (cancel) {
        t.cancel(set, event, now);
    } else {
        t.view->touchesEndedWithEvent(set, &event);
    }
}

void Window::tapAt(Point p) {
    touchDown(p);
    touchUp(p);
}

void Window::tapWithTouchesAt(const std::vector<Point>& points) {
    touchesDown(points);
    touchesUp(points);
}

} // namespace ui

namespace ui {

void Window::rotateToInterfaceOrientation(long orientation, double duration) {
    // The visible screens: the root and what is presented over it, one over the other.
    std::vector<std::shared_ptr<ViewController>> screens;
    // Follows presentedViewController from the root upwards, so the callbacks below run from the
    // bottom screen to the top one.
    for (auto vc = root_; vc; vc = vc->presentedViewController())
        screens.push_back(vc);
    auto& device = Device::currentDevice();
    long from = device.orientation();
    for (auto& vc : screens)
        vc->willRotateToInterfaceOrientationDuration(orientation, duration);
    bool wasLandscape = from == 3 || from == 4, landscape = orientation == 3 || orientation == 4;
    device.setValueForKey(ns::Value(int64_t(orientation)), "orientation");
    // Width and height are swapped only between portrait and landscape: 1 to 3 turns 320 by 480
    // into 480 by 320, while 3 to 4 keeps the size.
    if (wasLandscape != landscape) {
        Size s = bounds().size;
        Size turned{s.height, s.width};
        Screen::mainScreen().setSize(turned);
        setFrame(Rect(frame().origin, turned));
        // Screens whose views are out of the window, being covered, are skipped here; they are
        // given the window's bounds when they are put back.
        for (auto& vc : screens)
            if (vc->isViewLoaded() && vc->view()->superview().get() == this)
                vc->view()->setFrame(bounds());
    }
    // Laid out before the callbacks below, so they find the subviews in the new geometry.
    layoutIfNeeded();
    for (auto& vc : screens)
        vc->willAnimateRotationToInterfaceOrientationDuration(orientation, duration);
    for (auto& vc : screens)
        vc->didRotateFromInterfaceOrientation(from);
}

} // namespace ui
