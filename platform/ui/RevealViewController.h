#pragma once
// A side-menu container: a front screen and a left screen (the menu), one of
// them shown over the whole container at a time; it starts with the front one.

#include "ui/ViewController.h"

namespace ui {

class RevealViewController : public ViewController {
public:
    RevealViewController(std::shared_ptr<ViewController> front, std::shared_ptr<ViewController> left);

    const std::shared_ptr<ViewController>& frontViewController() const { return front_; }
    const std::shared_ptr<ViewController>& leftViewController() const { return left_; }
    const std::shared_ptr<ViewController>& shownViewController() const { return shown_; }
    // Shows the front or the left screen (the other one leaves); any other
    // screen, or the one already shown, changes nothing.
    void showViewController(const std::shared_ptr<ViewController>& vc);

    void loadView() override;
    void viewWillLayoutSubviews() override;

protected:
    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;

private:
    void install(const std::shared_ptr<ViewController>& vc);

    std::shared_ptr<ViewController> front_;
    std::shared_ptr<ViewController> left_;
    std::shared_ptr<ViewController> shown_;
};

} // namespace ui
