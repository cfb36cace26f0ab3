#pragma once
// A stack of screens under a navigation bar: push, pop, pop to root, bar shown or hidden.

#include "ui/NavigationBar.h"
#include "ui/ViewController.h"

#include <memory>

namespace ui {

class GestureRecognizer;

class NavigationController : public ViewController {
public:
    NavigationController();
    // The platform's initWithRootViewController:.
    static std::shared_ptr<NavigationController>
    initWithRootViewController(const std::shared_ptr<ViewController>& root);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    std::shared_ptr<ViewController> topViewController() const {
        return stack_.empty() ? nullptr : stack_.back();
    }
    std::shared_ptr<ViewController> visibleViewController() const;
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers);

    void pushViewControllerAnimated(const std::shared_ptr<ViewController>& vc, bool animated);
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    // The animated flag of the last push or pop.
    bool lastTransitionAnimated() const { return lastAnimated_; }

    const std::shared_ptr<NavigationBar>& navigationBar() const { return bar_; }
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden);
    void setNavigationBarHiddenAnimated(bool hidden, bool animated);
    // When on, a tap on the content (not on the bar) shows or hides the bar.
    bool hidesBarsOnTap() const { return hidesBarsOnTap_; }
    void setHidesBarsOnTap(bool hides);

    void loadView() override;
    void viewWillLayoutSubviews() override;

protected:
    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;

private:
    void install(const std::shared_ptr<ViewController>& vc);
    void updateBar();
    void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                    std::vector<std::shared_ptr<ViewController>> removed, bool animated);
    Rect contentFrame() const;
    void contentTapped();

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
    bool lastAnimated_ = false;
    bool hidesBarsOnTap_ = false;
    std::shared_ptr<GestureRecognizer> barTapRecognizer_;
};

} // namespace ui
