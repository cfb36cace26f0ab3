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
    bool scrolling = false;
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

bool Window::isTouching() const { return bool(touch_); }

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
        if (auto sv = std::dynamic_pointer_cast<ScrollView>(v); sv && sv->isScrollEnabled()) {
            touch_->scroll = sv;
            break;
        }
    Event event({touch_->touch}, ns::Clock::now());
    hit->touchesBeganWithEvent({touch_->touch}, &event);
}

void Window::touchMove(Point p) {
    if (!touch_)
        return;
    auto& t = *touch_;
    t.touch->moveTo(p, ns::Clock::now(), TouchPhase::Moved);
    if (std::hypot(p.x - t.start.x, p.y - t.start.y) > tapSlop)
        t.moved = true;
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
