#pragma once
// An action sheet rising from the bottom: a title and buttons, indexed the platform's way:
// the destructive button first, then the others in order, the cancel button last.

#include "ui/ActionSheetDelegate.h"
#include "ui/AlertPanel.h"

namespace ui {

class ActionSheet : public AlertPanel {
public:
    ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                std::optional<std::string> cancelButtonTitle,
                std::optional<std::string> destructiveButtonTitle,
                std::vector<std::string> otherButtonTitles);
    static std::shared_ptr<ActionSheet>
    initWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
        std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
        std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
        std::vector<std::string> otherButtonTitles = {});

    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> d) { delegate_ = std::move(d); }
    long destructiveButtonIndex() const { return destructiveIndex_; }
    long firstOtherButtonIndex() const;

    void showInView(const std::shared_ptr<View>& view);

protected:
    void buttonPressed(long index) override;
    void didDismiss(long index) override;
    Rect panelRect() const override;
    std::optional<Color> buttonColor(long index) const override;

private:
    std::weak_ptr<ActionSheetDelegate> delegate_;
    long destructiveIndex_ = -1;
    size_t otherCount_ = 0;
};

} // namespace ui
