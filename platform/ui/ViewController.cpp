/*
 * Loads a screen's root view on demand, keeps its place among parent and child screens, and
 * presents and dismisses modal screens. Presentation goes through the outermost parent, with
 * presented_ and presenting_ linking the two sides. Presenting and dismissing both run the will...
 * callbacks at once and leave the did... callbacks, the removal of views and the completion to a
 * block on the main run loop. state_ keeps an appearance callback from running twice in a row.
 */
#include "ui/ViewController.h"

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "ui/LayoutLoader.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/Window.h"

#include <algorithm>

namespace ui {

ViewController::ViewController(std::string nibName)
    : nibName_(std::move(nibName)), navigationItem_(std::make_shared<NavigationItem>()) {}

ViewController::~ViewController() = default;

std::string ViewController::nibName() const {
    return nibName_.empty() ? LayoutLoader::className(*this) : nibName_;
}

// A layout found in the bundle wins. Without one, a name given to the constructor is an error,
// while a controller that was given none gets a plain white view.
void ViewController::loadView() {
    std::string name = nibName();
    if (LayoutLoader::layoutExists(name)) {
        view_ = LayoutLoader::loadLayoutWithOwner(name, this, layoutBindings());
        return;
    }
    if (!nibName_.empty())
        throw LayoutError("Could not load the layout named \"" + nibName_ + "\": no such file in the bundle");
    view_ = std::make_shared<View>(Screen::mainScreen().bounds());
    view_->setBackgroundColor(Color::whiteColor());
}

const std::shared_ptr<View>& ViewController::view() {
    if (!view_) {
        loadView();
        // An overridden loadView may leave view_ unset.
        if (!view_)
            view_ = std::make_shared<View>(Screen::mainScreen().bounds());
        // The link needs a shared_ptr owner: view() called from a constructor leaves the view
        // without its controller.
        view_->setViewController(std::static_pointer_cast<ViewController>(weak_from_this().lock()));
        // view_ is already set here, so viewDidLoad can call view() without loading again.
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    if (view_)
        view_->setViewController(nullptr);
    // A view set from outside loadView counts as loaded: view() then runs neither loadView nor
    // viewDidLoad.
    view_ = std::move(view);
    if (view_)
        view_->setViewController(std::static_pointer_cast<ViewController>(weak_from_this().lock()));
}

void ViewController::setTitle(std::string title) {
    title_ = title;
    navigationItem_->setTitle(std::move(title));
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    for (auto vc = std::const_pointer_cast<ViewController>(
             std::static_pointer_cast<const ViewController>(weak_from_this().lock()));
         vc; vc = vc->parentViewController())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(vc))
            return nav;
    return nullptr;
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this)
        return;
    if (child->parent_.lock().get() == this)
        return;
    // Leaving the old parent first keeps the child in one children_ list. parent_ is set last, so
    // willMoveToParentViewController still sees no parent.
    child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    child->parent_ = std::static_pointer_cast<ViewController>(weak_from_this().lock());
}

void ViewController::removeFromParentViewController() {
    auto parent = parent_.lock();
    if (!parent)
        return;
    // The parent's list may hold the last reference; without this one, the erase could destroy the
    // controller in the middle of the method.
    auto keep = std::static_pointer_cast<ViewController>(shared_from_this());
    std::erase(parent->children_, keep);
    parent_.reset();
    didMoveToParentViewController(nullptr);
}

// The outermost container: a screen inside a navigation controller that has no parent presents
// from the navigation controller.
ViewController* ViewController::presentationRoot() {
    ViewController* root = this;
    while (auto p = root->parentViewController())
        root = p.get();
    return root;
}

// presenting_ is set on the presented controller itself, so a screen nested inside it finds the
// presenter by walking up its parents.
std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    for (auto vc = std::const_pointer_cast<ViewController>(
             std::static_pointer_cast<const ViewController>(weak_from_this().lock()));
         vc; vc = vc->parentViewController())
        if (auto p = vc->presenting_.lock())
            return p;
    return nullptr;
}

void ViewController::presentViewControllerAnimatedCompletion(const std::shared_ptr<ViewController>& vc,
                                                             bool animated,
                                                             std::function<void()> completion) {
    if (!vc)
        return;
    ViewController* host = presentationRoot();
    auto hostShared = std::static_pointer_cast<ViewController>(host->shared_from_this());
    // One presentation per root at a time. A dismissal clears presented_ only in its run loop
    // block, so presenting before that is refused too.
    if (host->presented_) {
        ns::Log("Warning: Attempt to present %@ on %@ which is already presenting %@", vc->nibName(),
                host->nibName(), host->presented_->nibName());
        return;
    }
    // Asking isViewLoaded first keeps a refused presentation from loading the host's view.
    Window* window = host->isViewLoaded() ? host->view()->window() : nullptr;
    if (!window) {
        ns::Log("Warning: Attempt to present %@ on %@ whose view is not in the window hierarchy!",
                vc->nibName(), host->nibName());
        return;
    }
    // Strong towards the presented screen and weak back, so the two don't keep each other alive.
    host->presented_ = vc;
    vc->presenting_ = hostShared;
    vc->presentedAnimated_ = animated;
    auto& v = vc->view();
    v->setFrame(window->bounds());
    window->addPresentedView(v);
    host->beginAppearanceTransition(false, animated);
    vc->beginAppearanceTransition(true, animated);
    std::weak_ptr<Window> weakWindow = std::static_pointer_cast<Window>(window->shared_from_this());
    // Holds both controllers until the transition ends, but the window only weakly: if it has
    // gone, the layout is skipped and the callbacks still run.
    ns::RunLoop::mainRunLoop().perform([hostShared, vc, weakWindow, completion = std::move(completion)] {
        if (auto w = weakWindow.lock())
            w->layoutIfNeeded();
        vc->endAppearanceTransition();
        hostShared->endAppearanceTransition();
        // The screen below is out of the window while a full-screen one covers it.
        if (hostShared->presented_ == vc && hostShared->isViewLoaded() && vc->coversPresentingScreen())
            hostShared->view()->removeFromSuperview();
        if (completion)
            completion();
    });
}

// If A presents B and B presents C, A dismisses both B and C, B dismisses C, and C, presenting
// nothing, is itself dismissed from B.
void ViewController::dismissViewControllerAnimatedCompletion(bool animated,
                                                             std::function<void()> completion) {
    std::shared_ptr<ViewController> host;
    if (presentationRoot()->presented_)
        host = std::static_pointer_cast<ViewController>(presentationRoot()->shared_from_this());
    else
        host = presentingViewController();
    if (!host || !host->presented_)
        return;
    auto vc = host->presented_;
    // Whatever the dismissed screen presents goes with it.
    std::vector<std::shared_ptr<ViewController>> chain{vc};
    while (chain.back()->presented_)
        chain.push_back(chain.back()->presented_);
    vc->dismissedAnimated_ = animated;
    // The screens under the top one of the chain are out of the window: the window is the top one's.
    Window* window = nullptr;
    for (auto& c : chain)
        if (c->isViewLoaded() && c->view()->window())
            window = c->view()->window();
    auto& top = chain.back();
    // Only the top screen disappears: those under it in the chain had their turn when they
    // presented the next one.
    top->beginAppearanceTransition(false, animated);
    host->beginAppearanceTransition(true, animated);
    // A covered host has left the window, so its view goes back beneath the one being dismissed.
    // Under a sheet it never left and stays where it is.
    if (window && host->isViewLoaded() && !host->view()->superview())
        window->insertViewBelowPresented(host->view(), top->view());
    ns::RunLoop::mainRunLoop().perform([host, chain, completion = std::move(completion)] {
        auto top = chain.back();
        if (host->isViewLoaded())
            if (Window* w = host->view()->window())
                w->layoutIfNeeded();
        top->endAppearanceTransition();
        host->endAppearanceTransition();
        for (auto& c : chain) {
            if (c->isViewLoaded())
                c->view()->removeFromSuperview();
            c->presenting_.reset();
            c->presented_.reset();
        }
        // Cleared before the completion, which can therefore present another screen from this
        // host.
        host->presented_.reset();
        if (completion)
            completion();
    });
}

// Repeated calls in one direction do nothing, while a change of direction midway is accepted:
// Appearing goes to Disappearing, and the end then reports only viewDidDisappear. The state
// changes before the callback, so isVisible is already true in viewWillAppear.
void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        if (state_ == State::Appearing || state_ == State::Appeared)
            return;
        view();
        state_ = State::Appearing;
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (state_ == State::Disappearing || state_ == State::Disappeared)
            return;
        state_ = State::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    for (auto& c : appearanceChildren())
        c->beginAppearanceTransition(appearing, animated);
}

// Finishes whichever transition is open, with the animated flag it began with. A screen already
// settled returns without forwarding to its children.
void ViewController::endAppearanceTransition() {
    if (state_ == State::Appearing) {
        state_ = State::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (state_ == State::Disappearing) {
        state_ = State::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        return;
    }
    for (auto& c : appearanceChildren())
        c->endAppearanceTransition();
}

std::vector<std::shared_ptr<ViewController>> ViewController::appearanceChildren() const {
    std::vector<std::shared_ptr<ViewController>> shown;
    if (!view_)
        return shown;
    // Checking isViewLoaded first keeps this query from loading the views of children not yet
    // shown.
    for (auto& c : children_)
        if (c->isViewLoaded() && c->view()->isDescendantOfView(view_.get()))
            shown.push_back(c);
    return shown;
}

std::shared_ptr<Responder> ViewController::nextResponder() const {
    if (view_)
        if (auto s = view_->superview())
            return s;
    return parentViewController();
}

} // namespace ui
