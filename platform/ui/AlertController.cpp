#include "ui/AlertController.h"

#include "ui/Color.h"

namespace ui {

namespace {

// The panel of an alert controller: one button per action, the cancel action last.
class ActionPanel : public AlertPanel {
public:
    ActionPanel(std::weak_ptr<AlertController> owner, AlertControllerStyle style)
        : AlertPanel(style == AlertControllerStyle::ActionSheet ? "sheet" : "alert"), owner_(std::move(owner)),
          style_(style) {
        auto controller = owner_.lock();
        title_ = controller ? controller->title() : std::string();
        message_ = controller ? controller->message() : std::string();
        if (controller)
            for (size_t i = 0; i < controller->actions().size(); ++i) {
                buttonTitles_.push_back(controller->actions()[i]->title());
                if (controller->actions()[i]->style() == AlertActionStyle::Cancel && cancelIndex_ < 0)
                    cancelIndex_ = long(i);
            }
    }

protected:
    void buttonPressed(long index) override {
        if (auto controller = owner_.lock())
            controller->pressActionAtIndex(size_t(index));
    }
    std::vector<long> displayOrder() const override {
        std::vector<long> order;
        for (long i = 0; i < long(buttonTitles_.size()); ++i)
            if (i != cancelIndex_)
                order.push_back(i);
        if (cancelIndex_ >= 0)
            order.push_back(cancelIndex_);
        return order;
    }
    Rect panelRect() const override {
        Rect b = bounds();
        if (style_ == AlertControllerStyle::Alert) {
            double w = 270, h = contentHeight(w);
            return Rect((b.width() - w) / 2, (b.height() - h) / 2, w, h);
        }
        double w = b.width() - 16, h = contentHeight(w);
        return Rect(8, b.maxY() - 8 - h, w, h);
    }
    std::optional<Color> buttonColor(long index) const override {
        auto controller = owner_.lock();
        if (controller && controller->actions()[size_t(index)]->style() == AlertActionStyle::Destructive)
            return Color::redColor();
        return std::nullopt;
    }

private:
    std::weak_ptr<AlertController> owner_;
    AlertControllerStyle style_;
};

} // namespace

std::shared_ptr<AlertAction> AlertAction::actionWithTitleStyleHandler(std::string title, AlertActionStyle style,
                                                                      Handler handler) {
    auto action = std::make_shared<AlertAction>();
    action->title_ = std::move(title);
    action->style_ = style;
    action->handler_ = std::move(handler);
    return action;
}

std::shared_ptr<AlertController> AlertController::alertControllerWithTitleMessagePreferredStyle(
    std::string title, std::string message, AlertControllerStyle style) {
    return std::make_shared<AlertController>(std::move(title), std::move(message), style);
}

AlertController::AlertController(std::string title, std::string message, AlertControllerStyle style)
    : message_(std::move(message)), style_(style) {
    setTitle(std::move(title));
}

void AlertController::addAction(const std::shared_ptr<AlertAction>& action) {
    if (action)
        actions_.push_back(action);
}

std::vector<std::string> AlertController::displayedTitles() const {
    std::vector<std::string> titles, cancel;
    for (const auto& action : actions_)
        (action->style() == AlertActionStyle::Cancel && cancel.empty() ? cancel : titles).push_back(action->title());
    titles.insert(titles.end(), cancel.begin(), cancel.end());
    return titles;
}

void AlertController::pressActionAtIndex(size_t index) {
    if (index >= actions_.size())
        return;
    auto action = actions_[index];
    auto keep = sharedAs<AlertController>();
    if (panel_)
        panel_->removeFromSuperview();
    dismissViewControllerAnimatedCompletion(true, [action] {
        if (action->handler())
            action->handler()(*action);
    });
}

void AlertController::loadView() {
    auto v = std::make_shared<View>();
    v->setBackgroundColor(Color::clearColor());
    setView(v);
}

void AlertController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    panel_ = std::make_shared<ActionPanel>(sharedAs<AlertController>(), style_);
    panel_->showInWindow();
}

} // namespace ui
