#pragma once
// A screen of choices with block actions (the platform's alert controller, as an action
// sheet): present it from a screen; once shown it puts its panel over the window, and a
// pressed action dismisses the controller and then runs the action's handler. A cancel
// action is shown last, whatever its place among the actions.

#include "ui/AlertPanel.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class BarButtonItem;

enum class AlertControllerStyle { ActionSheet, Alert };
enum class AlertActionStyle { Default, Cancel, Destructive };

class AlertAction {
public:
    using Handler = std::function<void(AlertAction&)>;
    static std::shared_ptr<AlertAction> actionWithTitleStyleHandler(std::string title, AlertActionStyle style,
                                                                    Handler handler);
    const std::string& title() const { return title_; }
    AlertActionStyle style() const { return style_; }
    const Handler& handler() const { return handler_; }

private:
    std::string title_;
    AlertActionStyle style_ = AlertActionStyle::Default;
    Handler handler_;
};

// Where a sheet shown as a popover is anchored (recorded; the sheet rises from the bottom).
class PopoverPresentationController {
public:
    void setBarButtonItem(std::weak_ptr<BarButtonItem> item) { barButtonItem_ = std::move(item); }
    std::shared_ptr<BarButtonItem> barButtonItem() const { return barButtonItem_.lock(); }
    void setSourceView(std::weak_ptr<View> view) { sourceView_ = std::move(view); }
    std::shared_ptr<View> sourceView() const { return sourceView_.lock(); }

private:
    std::weak_ptr<BarButtonItem> barButtonItem_;
    std::weak_ptr<View> sourceView_;
};

class AlertController : public ViewController {
public:
    static std::shared_ptr<AlertController>
    alertControllerWithTitleMessagePreferredStyle(std::string title, std::string message,
                                                  AlertControllerStyle style);
    AlertController(std::string title, std::string message, AlertControllerStyle style);

    void addAction(const std::shared_ptr<AlertAction>& action);
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
    AlertControllerStyle preferredStyle() const { return style_; }
    const std::string& message() const { return message_; }
    PopoverPresentationController* popoverPresentationController() { return &popover_; }
    // The titles in the order shown, the cancel action last.
    std::vector<std::string> displayedTitles() const;
    // What pressing the action at that index of actions() does.
    void pressActionAtIndex(size_t index);

    void loadView() override;
    void viewDidAppear(bool animated) override;
    bool coversPresentingScreen() const override { return false; }

private:
    std::string message_;
    AlertControllerStyle style_;
    std::vector<std::shared_ptr<AlertAction>> actions_;
    PopoverPresentationController popover_;
    std::shared_ptr<AlertPanel> panel_;
};

} // namespace ui
