#include "ui/Window.h"

#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "ui/AlertPanel.h"
#include "ui/Button.h"
#include "ui/GestureRecognizer.h"
#include "ui/KeyInput.h"
#include "ui/Keyboard.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <cmath>

namespace ui {

namespace {

std::weak_ptr<Window>& keyWindowRef() {
    static std::weak_ptr<Window> key;
    return key;
}

bool layoutScheduled = false;

// A finger moving further than this from where it went down is a drag, not a tap.
constexpr double tapSlop = 10;

} // namespace

struct Window::TouchState {
    std::shared_ptr<Touch> touch;
    std::shared_ptr<View> view;
    Point start;
    Point last;
    bool moved = false;
    std::shared_ptr<ScrollView> scroll;
    std::vector<std::shared_ptr<ScrollView>> scrolls; // enabled scroll views around the touch, innermost first
    bool scrolling = false;
};

struct Window::MultiTouchState {
    std::vector<std::shared_ptr<Touch>> touches;
    std::shared_ptr<View> view;
    std::shared_ptr<ScrollView> zoom; // set while the fingers pinch a scroll view
    double distance = 0;
};

Window::Window(const Rect& frame) : View(frame) { setBackgroundColor(Color::whiteColor()); }

Window::~Window() = default;

std::shared_ptr<Window> Window::keyWindow() { return keyWindowRef().lock(); }

bool Window::isKeyWindow() const { return keyWindowRef().lock().get() == this; }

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
    bool visible = isKeyWindow() && !isHidden();
    if (old && old->isViewLoaded() && old->view()->superview().get() == this) {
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
    size_t index = subviews().size();
    for (size_t i = 0; i < subviews().size(); ++i)
        if (dynamic_cast<AlertPanel*>(subviews()[i].get())) {
            index = i;
            break;
        }
    insertSubviewAtIndex(view, index);
}

void Window::insertViewBelowPresented(const std::shared_ptr<View>& view, const std::shared_ptr<View>& presented) {
    const auto& s = subviews();
    auto it = std::find(s.begin(), s.end(), presented);
    view->setFrame(bounds());
    insertSubviewAtIndex(view, it == s.end() ? 0 : size_t(it - s.begin()));
}

void Window::addAlertView(const std::shared_ptr<View>& view) {
    view->setFrame(bounds());
    addSubview(view);
}

std::shared_ptr<View> Window::topAlertView() const {
    const auto& s = subviews();
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if (dynamic_cast<AlertPanel*>(it->get()) && !(*it)->isHidden())
            return *it;
    return nullptr;
}

bool Window::makeFirstResponder(const std::shared_ptr<View>& view) {
    auto current = firstResponder_.lock();
    if (current == view)
        return true;
    if (current && view) {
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
        layoutScheduled = false;
        if (auto w = keyWindow())
            w->layoutIfNeeded();
    });
}

bool Window::isTouching() const { return bool(touch_) || bool(multi_); }

namespace {
double spread(const std::vector<Point>& p) { return p.size() < 2 ? 0 : std::hypot(p[1].x - p[0].x, p[1].y - p[0].y); }
Point midpoint(const std::vector<Point>& p) {
    return p.size() < 2 ? p.front() : Point{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
}
TouchSet touchSet(const std::vector<std::shared_ptr<Touch>>& touches) { return TouchSet(touches.begin(), touches.end()); }
} // namespace

void Window::touchesDown(const std::vector<Point>& points) {
    if (points.size() == 1)
        return touchDown(points.front());
    if (points.empty())
        return;
    layoutIfNeeded();
    auto hit = hitTestWithEvent(points.front(), nullptr);
    if (!hit)
        return;
    multi_ = std::make_unique<MultiTouchState>();
    multi_->view = hit;
    for (Point p : points)
        multi_->touches.push_back(std::make_shared<Touch>(std::static_pointer_cast<Window>(shared_from_this()), hit, p,
                                                          ns::Clock::now()));
    multi_->distance = spread(points);
    for (auto v = hitTestWithEvent(midpoint(points), nullptr); v && points.size() == 2; v = v->superview())
        if (auto sv = std::dynamic_pointer_cast<ScrollView>(v)) {
            auto d = sv->delegate();
            if (d && d->viewForZoomingInScrollView(*sv)) {
                multi_->zoom = sv;
                break;
            }
        }
    if (multi_->zoom)
        return; // the scroll view takes the fingers
    Event event(touchSet(multi_->touches), ns::Clock::now());
    hit->touchesBeganWithEvent(event.allTouches(), &event);
}

void Window::touchesMove(const std::vector<Point>& points) {
    if (points.size() == 1 && !multi_)
        return touchMove(points.front());
    if (!multi_ || points.size() != multi_->touches.size())
        return;
    for (size_t i = 0; i < points.size(); ++i)
        multi_->touches[i]->moveTo(points[i], ns::Clock::now(), TouchPhase::Moved);
    if (multi_->zoom) {
        double now = spread(points);
        if (multi_->distance > 0 && now > 0) {
            Point mid = midpoint(points);
            Rect frame = multi_->zoom->convertRectToView(multi_->zoom->bounds(), this);
            multi_->zoom->pinchBy(now / multi_->distance, Point{mid.x - frame.minX(), mid.y - frame.minY()});
        }
        multi_->distance = now;
        return;
    }
    Event event(touchSet(multi_->touches), ns::Clock::now());
    multi_->view->touchesMovedWithEvent(event.allTouches(), &event);
}

void Window::touchesUp(const std::vector<Point>& points) {
    if (points.size() == 1 && !multi_)
        return touchUp(points.front());
    if (!multi_)
        return;
    auto state = std::move(multi_);
    if (state->zoom || points.size() != state->touches.size())
        return;
    for (size_t i = 0; i < points.size(); ++i)
        state->touches[i]->moveTo(points[i], ns::Clock::now(), TouchPhase::Ended);
    Event event(touchSet(state->touches), ns::Clock::now());
    state->view->touchesEndedWithEvent(event.allTouches(), &event);
}

void Window::touchDown(Point p) {
    layoutIfNeeded();
    auto hit = hitTestWithEvent(p, nullptr);
    if (!hit)
        return;
    touch_ = std::make_unique<TouchState>();
    touch_->touch = std::make_shared<Touch>(std::static_pointer_cast<Window>(shared_from_this()), hit, p, ns::Clock::now());
    touch_->view = hit;
    touch_->start = touch_->last = p;
    for (auto v = hit; v; v = v->superview())
        if (auto sv = std::dynamic_pointer_cast<ScrollView>(v); sv && sv->isScrollEnabled())
            touch_->scrolls.push_back(sv);
    if (!touch_->scrolls.empty())
        touch_->scroll = touch_->scrolls.front();
    Event event({touch_->touch}, ns::Clock::now());
    hit->touchesBeganWithEvent({touch_->touch}, &event);
}

void Window::touchMove(Point p) {
    if (!touch_)
        return;
    auto& t = *touch_;
    t.touch->moveTo(p, ns::Clock::now(), TouchPhase::Moved);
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
    Event event({t.touch}, ns::Clock::now());
    if (t.scroll && t.moved) {
        if (!t.scrolling) {
            // The scroll view takes the touch over: the view under it loses it.
            t.scrolling = true;
            t.touch->moveTo(p, ns::Clock::now(), TouchPhase::Cancelled);
            t.view->touchesCancelledWithEvent({t.touch}, &event);
            t.scroll->dragBegan();
        }
        t.scroll->dragMovedBy(p.x - t.last.x, p.y - t.last.y);
    } else {
        t.view->touchesMovedWithEvent({t.touch}, &event);
    }
    t.last = p;
}

void Window::touchUp(Point p) {
    if (!touch_)
        return;
    auto state = std::move(touch_);
    auto& t = *state;
    if (t.scrolling) {
        if (p.x != t.last.x || p.y != t.last.y)
            t.scroll->dragMovedBy(p.x - t.last.x, p.y - t.last.y);
        t.scroll->dragEnded();
        return;
    }
    t.touch->moveTo(p, ns::Clock::now(), TouchPhase::Ended);
    // Recognisers of the view and the views around it see the sequence first; a button's
    // own tap wins over recognisers around it.
    bool isButton = dynamic_cast<Button*>(t.view.get()) != nullptr;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    for (auto v = t.view; v; v = v->superview())
        if (v == t.view || !isButton)
            for (auto& r : v->gestureRecognizers())
                recognizers.push_back(r);
    bool cancel = false;
    for (auto& r : recognizers)
        if (r->recognizeTouchSequence(t.start, p, t.moved) && r->cancelsTouchesInView())
            cancel = true;
    Event event({t.touch}, ns::Clock::now());
    if (cancel) {
        t.touch->moveTo(p, ns::Clock::now(), TouchPhase::Cancelled);
        t.view->touchesCancelledWithEvent({t.touch}, &event);
    } else {
        t.view->touchesEndedWithEvent({t.touch}, &event);
    }
}

void Window::tapAt(Point p) {
    touchDown(p);
    touchUp(p);
}

} // namespace ui
