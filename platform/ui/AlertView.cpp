/*
 * Adds a delegate, a cancel button and an optional text field to the shared panel. Whether field_
 * exists decides if the box reserves a row for it, so the style has to be set before show(). A
 * press reaches the delegate first as a click and, once the panel has left the window, as a
 * dismissal.
 */
#include "ui/AlertView.h"

namespace ui {

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : AlertPanel("alert"), delegate_(std::move(delegate)) {
    title_ = std::move(title);
    message_ = std::move(message);
    // An empty cancel title still counts as a button; only a missing one is skipped. Cancel "No"
    // with others "Yes" and "Later" gives the indexes 0, 1 and 2.
    if (cancelButtonTitle) {
        cancelIndex_ = 0;
        buttonTitles_.push_back(*cancelButtonTitle);
    }
    for (auto& t : otherButtonTitles)
        buttonTitles_.push_back(t);
}

std::shared_ptr<AlertView> AlertView::initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
    std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
    std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles) {
    return std::make_shared<AlertView>(std::move(title), std::move(message), std::move(delegate),
                                       std::move(cancelButtonTitle), std::move(otherButtonTitles));
}

long AlertView::addButtonWithTitle(const std::string& title) {
    // Only the title is stored here; the button itself is made by the next rebuild(), which
    // showInWindow() runs.
    buttonTitles_.push_back(title);
    return long(buttonTitles_.size()) - 1;
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
    style_ = style;
    if (style == AlertViewStyle::PlainTextInput || style == AlertViewStyle::SecureTextInput) {
        // An existing field is reused, so switching between plain and secure input keeps the same
        // object.
        if (!field_)
            field_ = std::make_shared<TextField>();
        field_->setSecureTextEntry(style == AlertViewStyle::SecureTextInput);
    } else {
        field_.reset();
    }
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(long index) const {
    return index == 0 ? field_ : nullptr;
}

void AlertView::show() {
    showInWindow();
    if (field_) {
        // The field goes in after showInWindow(), whose rebuild() removes all subviews, and needs
        // another layout pass to get its frame.
        addSubview(field_);
        setNeedsLayout();
        layoutIfNeeded();
        field_->becomeFirstResponder();
    }
}

void AlertView::layoutAccessory(const Rect& r) {
    if (field_)
        field_->setFrame(r);
}

void AlertView::buttonPressed(long index) {
    if (field_)
        field_->resignFirstResponder();
    if (auto d = delegate())
        d->alertViewClickedButtonAtIndex(*this, index);
}

void AlertView::didDismiss(long index) {
    if (auto d = delegate())
        d->alertViewDidDismissWithButtonIndex(*this, index);
}

Rect AlertView::panelRect() const {
    Rect b = bounds();
    double w = 270;
    double h = contentHeight(w);
    return Rect(b.midX() - w / 2, b.midY() - h / 2, w, h);
}

} // namespace ui
