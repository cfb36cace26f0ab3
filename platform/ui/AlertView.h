#pragma once
// An alert: title, message, a cancel button (index 0 when there is one) and other buttons
// after it, an optional text field; its delegate hears which button was pressed.

#include "ui/AlertPanel.h"
#include "ui/AlertViewDelegate.h"
#include "ui/TextField.h"

namespace ui {

class AlertView : public AlertPanel {
public:
    AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
              std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles);
    static std::shared_ptr<AlertView> initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
        std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});

    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> d) { delegate_ = std::move(d); }
    long firstOtherButtonIndex() const {
        return buttonTitles_.size() > size_t(cancelIndex_ + 1) ? cancelIndex_ + 1 : -1;
    }
    long addButtonWithTitle(const std::string& title);
    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle style);
    // The text field of a text-input alert (index 0); none otherwise.
    std::shared_ptr<TextField> textFieldAtIndex(long index) const;

    // Shows the alert on top of the window; a text-input alert's field takes the keyboard.
    void show();

protected:
    void buttonPressed(long index) override;
    void didDismiss(long index) override;
    Rect panelRect() const override;
    double accessoryHeight() const override { return field_ ? 30 : 0; }
    void layoutAccessory(const Rect& r) override;

private:
    std::weak_ptr<AlertViewDelegate> delegate_;
    AlertViewStyle style_ = AlertViewStyle::Default;
    std::shared_ptr<TextField> field_;
};

} // namespace ui
