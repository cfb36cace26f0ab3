/*
 * Maintains a tree of views, with its geometry, hit testing, layout, keyboard focus and
 * animations. Parents hold their children by shared pointer, while children point back with a raw
 * pointer that has to be cleared when the parent goes. Changing a frame or alpha inside an
 * animation block stores the new value at once and records an animation; the presentation methods
 * compute what shows in between. Layout requests set a flag and schedule a pass, and
 * layoutIfNeeded then works from parent to child.
 */
#include "ui/View.h"

#include "foundation/Clock.h"
#include "foundation/Timer.h"
#include "ui/GestureRecognizer.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>

namespace ui {

// One animation block: its duration, its completion, and whether a later animation of
// the same property cut one of its animations short.
class ViewAnimationTransaction {
public:
    // Used by blocks opened with beginAnimationsContext that set no duration of their own.
    double duration = 0.2;
    double start = 0;
    bool interrupted = false;
    std::string name;
    std::function<void(bool)> completion;

    // Blocks still open on this thread, innermost last, so nested blocks each collect their own
    // changes.
    static std::vector<std::shared_ptr<ViewAnimationTransaction>>& stack() {
        thread_local std::vector<std::shared_ptr<ViewAnimationTransaction>> s;
        return s;
    }
    // Committed blocks whose timer has not fired yet; animationsEndTime reads them.
    static std::vector<std::shared_ptr<ViewAnimationTransaction>>& running() {
        thread_local std::vector<std::shared_ptr<ViewAnimationTransaction>> r;
        return r;
    }
    static ViewAnimationTransaction* current() { return stack().empty() ? nullptr : stack().back().get(); }

    // Runs the completion once the duration has passed on the run loop's clock.
    static void commit(const std::shared_ptr<ViewAnimationTransaction>& tx) {
        running().push_back(tx);
        ns::Timer::scheduledTimerWithTimeIntervalRepeatsBlock(std::max(0.0, tx->duration), false,
                                                              [tx](ns::Timer&) {
                                                                  // Removed before the completion runs, so a
                                                                  // completion that asks for animationsEndTime no
                                                                  // longer counts this block.
                                                                  std::erase(running(), tx);
                                                                  // The flag is read when the timer fires, so an
                                                                  // interruption after the commit still makes the
                                                                  // completion receive false.
                                                                  if (tx->completion)
                                                                      tx->completion(!tx->interrupted);
                                                              });
    }
};

// One running change of one property. The key tells which pair matters: alpha for "opacity", frame
// for "frame".
struct View::PropertyAnimation {
    std::string key;
    double fromAlpha = 1, toAlpha = 1;
    Rect fromFrame, toFrame;
    double start = 0;
    double duration = 0;
    // Weak, so a record left in a view does not keep a finished block and its completion alive.
    std::weak_ptr<ViewAnimationTransaction> transaction;

    // Progress along the platform's default ease-in-out curve, 0 to 1.
    double progress(double now) const {
        // Also avoids dividing by zero below.
        if (duration <= 0)
            return 1;
        double t = std::clamp((now - start) / duration, 0.0, 1.0);
        // Slow at both ends: a quarter of the time gives 0.156 of the way, half the time gives
        // 0.5.
        return t * t * (3 - 2 * t);
    }
    bool finished(double now) const { return now >= start + duration; }
};

View::View() : layer_(std::make_shared<Layer>()) {}

View::View(const Rect& frame) : View() {
    frame_ = frame;
}

View::~View() {
    // Children may be held elsewhere and outlive this view, so their raw parent pointers must not
    // be left dangling.
    for (auto& s : subviews_)
        s->superviewRaw_ = nullptr;
}

void View::setFrame(const Rect& frame) {
    if (frame == frame_)
        return;
    // Has to run before frame_ changes, since presentationFrame falls back to frame_. Starting
    // from the visible frame avoids a jump: a move from 0 to 100 that is redirected halfway starts
    // again at 50.
    if (ViewAnimationTransaction::current())
        recordAnimation("frame", alpha_, alpha_, presentationFrame(), frame);
    bool resized = frame.size != frame_.size;
    frame_ = frame;
    // The layer gets only the size; its origin stays at zero.
    layer_->setFrame(Rect(Point{}, frame.size));
    // A mere move keeps the subviews' layout valid, so only a new size asks for a pass.
    if (resized)
        setNeedsLayout();
}

// The origin shifts the content, while a new size goes through setFrame and keeps the centre: a
// frame at x 0, 100 wide, set to 60 wide ends up at x 20.
void View::setBounds(const Rect& bounds) {
    boundsOrigin_ = bounds.origin;
    if (bounds.size != frame_.size) {
        Point c = center();
        setFrame(Rect(c.x - bounds.width() / 2, c.y - bounds.height() / 2, bounds.width(), bounds.height()));
    }
}

void View::setCenter(Point c) {
    setFrame(Rect(c.x - frame_.width() / 2, c.y - frame_.height() / 2, frame_.width(), frame_.height()));
}

void View::setHidden(bool hidden) {
    hidden_ = hidden;
}

void View::setAlpha(double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_)
        return;
    if (ViewAnimationTransaction::current())
        recordAnimation("opacity", presentationAlpha(), alpha, frame_, frame_);
    alpha_ = alpha;
}

// Takes the nearest tint set on this view or an ancestor, and a default blue when there is none.
Color View::tintColor() const {
    for (const View* v = this; v; v = v->superviewRaw_)
        if (v->tintColor_)
            return *v->tintColor_;
    return Color::colorWithRedGreenBlueAlpha(0, 122.0 / 255, 1, 1);
}

void View::setSuperviewInternal(View* parent) {
    superviewRaw_ = parent;
}

std::shared_ptr<View> View::superview() const {
    // The parent clears this pointer when it goes; it may not be shared yet while it is being made.
    return superviewRaw_ ? std::static_pointer_cast<View>(superviewRaw_->weak_from_this().lock()) : nullptr;
}

void View::addSubview(const std::shared_ptr<View>& view) {
    insertSubviewAtIndex(view, subviews_.size());
}

void View::insertSubviewAtIndex(const std::shared_ptr<View>& view, size_t index) {
    // Inserting an ancestor, or the view itself, would close a loop in the tree and make the walks
    // up it endless.
    if (!view || view.get() == this || isDescendantOfView(view.get()))
        return;
    // The argument may refer to the very element of a subviews_ vector that is erased below, so
    // the code after that uses this copy.
    auto keep = view;
    if (view->superviewRaw_ == this) {
        // The index counts after this removal: moving A to index 2 in A, B, C gives B, C, A.
        std::erase(subviews_, view);
    } else {
        // Needs the old parent chain to find the window, so it comes before detaching. A move
        // within one window keeps the focus.
        if (Window* old = view->window(); old && old != window())
            view->resignFirstResponderLeavingWindow(*old);
        // Runs the move hooks once with no parent; they run again below with the new one.
        view->detachFromSuperview();
    }
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + long(index), keep);
    keep->setSuperviewInternal(this);
    keep->didMoveToSuperview();
    keep->moveToWindow();
    setNeedsLayout();
}

void View::removeFromSuperview() {
    if (!superviewRaw_)
        return;
    // Done while still attached, because window() is found through the superviews.
    if (Window* w = window())
        resignFirstResponderLeavingWindow(*w);
    detachFromSuperview();
}

void View::resignFirstResponderLeavingWindow(Window& w) {
    // A text input that leaves the window gives up the keyboard, as on the platform.
    auto responder = w.firstResponder();
    if (!responder || !(responder.get() == this || responder->isDescendantOfView(this)))
        return;
    // Takes the focus away even when the responder refuses, or agrees but still holds it.
    if (!responder->resignFirstResponder() || w.firstResponder() == responder)
        w.makeFirstResponder(nullptr);
}

void View::detachFromSuperview() {
    View* parent = superviewRaw_;
    if (!parent)
        return;
    // The parent may hold the last reference, so this keeps the view alive through the hooks
    // below.
    auto keep = std::static_pointer_cast<View>(shared_from_this());
    std::erase(parent->subviews_, keep);
    setSuperviewInternal(nullptr);
    didMoveToSuperview();
    moveToWindow();
}

void View::moveToWindow() {
    didMoveToWindow();
    // Iterates over a copy, since a hook may add or remove subviews.
    for (auto& s : std::vector(subviews_))
        s->moveToWindow();
}

// Later subviews are hit first. This only reorders the list and calls no move hooks.
void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end())
        return;
    subviews_.erase(it);
    subviews_.push_back(view);
}

// A view counts as its own descendant.
bool View::isDescendantOfView(const View* view) const {
    for (const View* v = this; v; v = v->superviewRaw_)
        if (v == view)
            return true;
    return false;
}

// Searches depth first, this view before its subviews, and returns the first match.
std::shared_ptr<View> View::viewWithTag(long tag) {
    if (tag_ == tag)
        return std::static_pointer_cast<View>(shared_from_this());
    for (auto& s : subviews_)
        if (auto v = s->viewWithTag(tag))
            return v;
    return nullptr;
}

Window* View::window() const {
    const View* v = this;
    while (v->superviewRaw_)
        v = v->superviewRaw_;
    // The root is asked in turn. A plain view without a parent answers null, which ends the
    // recursion.
    return v == this ? nullptr : v->window();
}

namespace {

Point toRoot(const View* v, Point p) {
    for (; v; v = v->superview().get()) {
        // Goes from a view's coordinates to its parent's: x 10 in a view with frame x 100 and
        // bounds x 30 becomes 80.
        p.x += v->frame().minX() - v->bounds().minX();
        p.y += v->frame().minY() - v->bounds().minY();
        if (!v->superview())
            break;
    }
    return p;
}

// Undoes toRoot. Both count the root's own offset, so it cancels out between views of one tree.
Point fromRoot(const View* v, Point p) {
    std::vector<const View*> chain;
    for (const View* x = v; x; x = x->superview().get())
        chain.push_back(x);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        p.x -= (*it)->frame().minX() - (*it)->bounds().minX();
        p.y -= (*it)->frame().minY() - (*it)->bounds().minY();
    }
    return p;
}

} // namespace

Point View::convertPointToView(Point p, const View* view) const {
    Point w = toRoot(this, p);
    // Without a target view the result stays in root coordinates.
    return view ? fromRoot(view, w) : w;
}

Point View::convertPointFromView(Point p, const View* view) const {
    Point w = view ? toRoot(view, p) : p;
    return fromRoot(this, w);
}

Rect View::convertRectToView(const Rect& r, const View* view) const {
    // Conversions only shift, so the size carries over unchanged.
    return Rect(convertPointToView(r.origin, view), r.size);
}

Rect View::convertRectFromView(const Rect& r, const View* view) const {
    return Rect(convertPointFromView(r.origin, view), r.size);
}

bool View::pointInsideWithEvent(Point p, Event*) const {
    return bounds().containsPoint(p);
}

std::shared_ptr<View> View::hitTestWithEvent(Point p, Event* event) {
    // Tests the stored alpha rather than the visible one, so a view fading to 0 stops taking
    // touches at once. A failed test also rules out all subviews, even those reaching outside the
    // bounds.
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01 || !pointInsideWithEvent(p, event))
        return nullptr;
    // Goes from last to first, so the topmost subview wins.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto& s = *it;
        Point q{p.x - s->frame_.minX() + s->boundsOrigin_.x, p.y - s->frame_.minY() + s->boundsOrigin_.y};
        if (auto hit = s->hitTestWithEvent(q, event))
            return hit;
    }
    return std::static_pointer_cast<View>(shared_from_this());
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer || std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end())
        return;
    recognizers_.push_back(recognizer);
    recognizer->setView(this);
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (std::erase(recognizers_, recognizer))
        recognizer->setView(nullptr);
}

void View::setNeedsLayout() {
    // Changes a view makes to itself while laying out belong to that same pass.
    if (inLayout_)
        return;
    needsLayout_ = true;
    Window::scheduleLayoutPass();
}

void View::layoutIfNeeded() {
    if (needsLayout_) {
        // Cleared first; inLayout_ then makes requests by this view itself during the pass be
        // ignored.
        needsLayout_ = false;
        auto vc = viewController();
        inLayout_ = true;
        if (vc)
            vc->viewWillLayoutSubviews();
        layoutSubviews();
        // What the view changed in its own subviews while laying them out asks for no further pass.
        needsLayout_ = false;
        if (vc)
            vc->viewDidLayoutSubviews();
        inLayout_ = false;
    }
    // Visits the subviews even when this view needed no layout, and after it, so they see their
    // new sizes. The copy allows the list to change meanwhile.
    for (auto& s : std::vector(subviews_))
        s->layoutIfNeeded();
}

void View::drawRect(const Rect&) {}

bool View::screenElement(ScreenElement&) const {
    return false;
}

// The controller of a view comes before its superview in the chain.
std::shared_ptr<Responder> View::nextResponder() const {
    if (auto vc = viewController_.lock())
        return vc;
    return superview();
}

bool View::becomeFirstResponder() {
    Window* w = window();
    // A view outside a window cannot take the focus.
    if (!canBecomeFirstResponder() || !w)
        return false;
    return w->makeFirstResponder(std::static_pointer_cast<View>(shared_from_this()));
}

// Agrees in every case; an override can refuse by returning false.
bool View::resignFirstResponder() {
    if (Window* w = window(); w && w->firstResponder().get() == this)
        w->makeFirstResponder(nullptr);
    return true;
}

bool View::isFirstResponder() const {
    Window* w = window();
    return w && w->firstResponder().get() == this;
}

void View::recordAnimation(const std::string& key, double fromAlpha, double toAlpha, const Rect& fromFrame,
                           const Rect& toFrame) {
    auto& stack = ViewAnimationTransaction::stack();
    // Needs an open block, which the callers check first; back() on an empty stack is undefined.
    const auto& tx = stack.back();
    double now = ns::Clock::now();
    for (auto& a : animations_)
        if (a->key == key && !a->finished(now))
            if (auto old = a->transaction.lock(); old && old != tx)
                old->interrupted = true;
    // Leaves at most one animation per key, which lets the presentation methods stop at the first
    // match.
    std::erase_if(animations_, [&](const auto& a) { return a->key == key || a->finished(now); });
    auto a = std::make_shared<PropertyAnimation>();
    a->key = key;
    a->fromAlpha = fromAlpha;
    a->toAlpha = toAlpha;
    a->fromFrame = fromFrame;
    a->toFrame = toFrame;
    a->start = now;
    // Copied now, so setAnimationDuration has to be called before the changes it should apply to.
    a->duration = tx->duration;
    a->transaction = tx;
    animations_.push_back(a);
    auto layerAnimation = BasicAnimation::animationWithKeyPath(key);
    layerAnimation->setDuration(tx->duration);
    layer_->addAnimationForKey(layerAnimation, key);
}

double View::presentationAlpha() const {
    double now = ns::Clock::now();
    for (const auto& a : animations_)
        if (a->key == "opacity" && !a->finished(now))
            return a->fromAlpha + (a->toAlpha - a->fromAlpha) * a->progress(now);
    // The stored value is already the target, so it is right once the animation has finished.
    return alpha_;
}

Rect View::presentationFrame() const {
    double now = ns::Clock::now();
    for (const auto& a : animations_)
        if (a->key == "frame" && !a->finished(now)) {
            double t = a->progress(now);
            auto mix = [t](double x, double y) { return x + (y - x) * t; };
            return Rect(mix(a->fromFrame.minX(), a->toFrame.minX()),
                        mix(a->fromFrame.minY(), a->toFrame.minY()),
                        mix(a->fromFrame.width(), a->toFrame.width()),
                        mix(a->fromFrame.height(), a->toFrame.height()));
        }
    return frame_;
}

void View::animateWithDurationAnimations(double duration, const std::function<void()>& animations) {
    animateWithDurationAnimationsCompletion(duration, animations, nullptr);
}

void View::animateWithDurationAnimationsCompletion(double duration, const std::function<void()>& animations,
                                                   std::function<void(bool)> completion) {
    auto tx = std::make_shared<ViewAnimationTransaction>();
    tx->duration = duration;
    tx->start = ns::Clock::now();
    tx->completion = std::move(completion);
    ViewAnimationTransaction::stack().push_back(tx);
    // Only changes made before this call returns are animated; work it defers runs outside the
    // block.
    if (animations)
        animations();
    ViewAnimationTransaction::stack().pop_back();
    ViewAnimationTransaction::commit(tx);
}

// The block stays open until commitAnimations, and frame and alpha changes on this thread are
// animated until then.
void View::beginAnimationsContext(const std::string& animationID, void*) {
    auto tx = std::make_shared<ViewAnimationTransaction>();
    tx->name = animationID;
    tx->start = ns::Clock::now();
    ViewAnimationTransaction::stack().push_back(tx);
}

void View::setAnimationDuration(double duration) {
    if (auto* tx = ViewAnimationTransaction::current())
        tx->duration = duration;
}

void View::commitAnimations() {
    auto& stack = ViewAnimationTransaction::stack();
    // A commit without an open block is ignored.
    if (stack.empty())
        return;
    auto tx = stack.back();
    stack.pop_back();
    ViewAnimationTransaction::commit(tx);
}

void View::resetAnimations() {
    // Moved into locals, so the transactions are released only after both lists are empty. Timers
    // set by commit are not stopped here.
    auto stack = std::move(ViewAnimationTransaction::stack());
    auto running = std::move(ViewAnimationTransaction::running());
    ViewAnimationTransaction::stack().clear();
    ViewAnimationTransaction::running().clear();
}

double View::animationsEndTime() {
    double end = 0;
    // Counts from the opening of each block: one from 5.0 lasting 0.2 and one from 5.1 lasting 0.3
    // give 5.4. With none running the result is 0.
    for (const auto& tx : ViewAnimationTransaction::running())
        end = std::max(end, tx->start + tx->duration);
    return end;
}

} // namespace ui
