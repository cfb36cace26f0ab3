#pragma once
// What alerts and action sheets share: a panel over the whole window with a title, a
// message and buttons by index; pressing a button tells the subclass and closes the panel.

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <optional>
#include <vector>

namespace ui {

class AlertPanel : public View {
public:
    const std::string& title() const { return title_; }
    void setTitle(std::string t) {
        title_ = std::move(t);
        rebuild();
    }
    const std::string& message() const { return message_; }
    void setMessage(std::string m) {
        message_ = std::move(m);
        rebuild();
    }

    long numberOfButtons() const { return long(buttonTitles_.size()); }
    std::string buttonTitleAtIndex(long index) const;
    long cancelButtonIndex() const { return cancelIndex_; }
    bool isVisible() const { return superview() != nullptr; }

    // Shows the panel on top of the key window.
    void showInWindow();
    // What a press of the button does: the subclass is told, then the panel closes.
    void pressButtonAtIndex(long index);
    void dismissWithClickedButtonIndexAnimated(long index, bool animated);

    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;
    void touchesBeganWithEvent(const TouchSet&, Event*) override {}
    void touchesMovedWithEvent(const TouchSet&, Event*) override {}
    void touchesEndedWithEvent(const TouchSet&, Event*) override {}
    void touchesCancelledWithEvent(const TouchSet&, Event*) override {}

protected:
    AlertPanel(std::string kind) : kind_(std::move(kind)) {}
    virtual void buttonPressed(long index) = 0;
    virtual void didDismiss(long) {}
    // Where the panel's box lies in the window, and the buttons in display order.
    virtual Rect panelRect() const = 0;
    virtual std::vector<long> displayOrder() const;
    virtual std::optional<Color> buttonColor(long) const { return std::nullopt; }
    // Extra views inside the box between the texts and the buttons (an alert's text field).
    virtual double accessoryHeight() const { return 0; }
    virtual void layoutAccessory(const Rect&) {}
    void rebuild();
    // The box's height at the width: texts, accessory and buttons.
    double contentHeight(double width) const;

    std::string title_;
    std::string message_;
    std::vector<std::string> buttonTitles_;
    long cancelIndex_ = -1;
    std::string kind_;

private:
    std::shared_ptr<Label> titleLabel_, messageLabel_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

} // namespace ui
