#pragma once
// A screen: its root view (from the layout file named after the class, or made in code),
// its life cycle, its navigation item, child screens and modal presentation.

#include "ui/NavigationItem.h"
#include "ui/Responder.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class LayoutBindings;
class NavigationController;

class ViewController : public Responder {
public:
    // nibName empty: the layout file named after the class, when the bundle has one.
    explicit ViewController(std::string nibName = "");
    ~ViewController() override;

    // The root view, loaded on first use (loadView, then viewDidLoad).
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return bool(view_); }
    void setView(std::shared_ptr<View> view);
    // The layout name: the one given, else the class's own name.
    std::string nibName() const;
    // Loads the layout file named nibName() from the main bundle (binding outlets and
    // actions through layoutBindings), or makes a plain view of the screen's size.
    virtual void loadView();
    // Outlets and actions the class offers its layout file.
    virtual const LayoutBindings* layoutBindings() const { return nullptr; }

    // Life cycle, called by the platform in its order.
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}

    // Rotation of the device (Window::rotateToInterfaceOrientation), to the visible screens.
    virtual bool shouldAutorotateToInterfaceOrientation(long) { return true; }
    virtual void willRotateToInterfaceOrientationDuration(long, double) {}
    virtual void willAnimateRotationToInterfaceOrientationDuration(long, double) {}
    virtual void didRotateFromInterfaceOrientation(long) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<NavigationItem>& navigationItem() const { return navigationItem_; }
    // The navigation controller this screen is in (its own when it is one).
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController*) {}
    virtual void didMoveToParentViewController(ViewController*) {}

    // Modal presentation over the whole window. The screen that presents is the root of
    // this screen's containers; the completion runs on the run loop once the new screen is up.
    void presentViewControllerAnimatedCompletion(const std::shared_ptr<ViewController>& vc, bool animated,
                                                 std::function<void()> completion);
    // Dismisses the screen this one presents, or else the one that presents this one.
    void dismissViewControllerAnimatedCompletion(bool animated, std::function<void()> completion);
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    // Whether, once presented, this screen covers the one below, which then leaves the
    // window; a sheet over its screen answers NO.
    virtual bool coversPresentingScreen() const { return true; }
    std::shared_ptr<ViewController> presentingViewController() const;
    // The animated flags of this screen's last presentation and dismissal.
    bool presentedAnimated() const { return presentedAnimated_; }
    bool dismissedAnimated() const { return dismissedAnimated_; }

    // Appearance: will... now, did... at the end (containers forward to their visible children).
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    bool isVisible() const { return state_ == State::Appeared || state_ == State::Appearing; }

    std::shared_ptr<Responder> nextResponder() const override;
    template <class T> std::shared_ptr<T> sharedAs() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

protected:
    // The children that appear and disappear with this screen: by default every child whose
    // view is inside this screen's view (a navigation controller: its top one).
    virtual std::vector<std::shared_ptr<ViewController>> appearanceChildren() const;

private:
    enum class State { Disappeared, Appearing, Appeared, Disappearing };
    ViewController* presentationRoot();

    std::string nibName_;
    std::shared_ptr<View> view_;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    bool presentedAnimated_ = false;
    bool dismissedAnimated_ = false;
    State state_ = State::Disappeared;
    bool appearanceAnimated_ = false;
};

} // namespace ui
