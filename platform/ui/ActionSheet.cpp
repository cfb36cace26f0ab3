/*
 * Lays out the buttons of a sheet and places it at the bottom of its bounds. The constructor fixes
 * the indexes once; the same numbers later choose the button colour and go to the delegate on
 * press and dismissal. The delegate is held weakly, so once it is gone these reports are dropped.
 */
#include "ui/ActionSheet.h"

namespace ui {

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : AlertPanel("sheet"), delegate_(std::move(delegate)), otherCount_(otherButtonTitles.size()) {
    title_ = std::move(title);
    if (destructiveButtonTitle) {
        destructiveIndex_ = 0;
        buttonTitles_.push_back(*destructiveButtonTitle);
    }
    for (auto& t : otherButtonTitles)
        buttonTitles_.push_back(t);
    if (cancelButtonTitle) {
        // Taken before the title is added, so it is the new button's index: after one destructive
        // and two other buttons it is 3.
        cancelIndex_ = long(buttonTitles_.size());
        buttonTitles_.push_back(*cancelButtonTitle);
    }
}

std::shared_ptr<ActionSheet>
ActionSheet::initWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
    std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
    std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
    std::vector<std::string> otherButtonTitles) {
    return std::make_shared<ActionSheet>(std::move(title), std::move(delegate), std::move(cancelButtonTitle),
                                         std::move(destructiveButtonTitle), std::move(otherButtonTitles));
}

long ActionSheet::firstOtherButtonIndex() const {
    // The others start at 1 behind a destructive button and at 0 without one; -1 means there are
    // none.
    return otherCount_ ? (destructiveIndex_ == 0 ? 1 : 0) : -1;
}

void ActionSheet::showInView(const std::shared_ptr<View>&) {
    showInWindow();
}

void ActionSheet::buttonPressed(long index) {
    if (auto d = delegate())
        d->actionSheetClickedButtonAtIndex(*this, index);
}

void ActionSheet::didDismiss(long index) {
    if (auto d = delegate())
        d->actionSheetDidDismissWithButtonIndex(*this, index);
}

Rect ActionSheet::panelRect() const {
    Rect b = bounds();
    // The width comes first because the height depends on it: bounds 320 wide give 304, with 8
    // left free on each side and below.
    double w = b.width() - 16;
    double h = contentHeight(w);
    return Rect(8, b.maxY() - 8 - h, w, h);
}

std::optional<Color> ActionSheet::buttonColor(long index) const {
    if (index == destructiveIndex_)
        return Color::redColor();
    return std::nullopt;
}

} // namespace ui
