/*
 * Offers a set of choices and runs the handler of the one pressed. When the controller's view has
 * appeared, it creates an ActionPanel that copies the titles and the button order, so an action
 * needs to be added before then to get a button. A press travels from the panel back to
 * pressActionAtIndex(), which closes both and runs the handler on completion. The controller owns
 * the panel; the panel refers back weakly, so the two do not keep each other alive.
 */
#include "ui/AlertController.h"

#include "ui/Color.h"

namespace ui {

namespace {

// The indexes of the actions in the order shown: the first cancel action moved last.
std::vector<long> shownOrder(const std::vector<std::shared_ptr<AlertAction>>& actions) {
    std::vector<long> order;
    long cancel = -1;
    // Only the first Cancel is taken out; a later one keeps its place. Styles Default, Cancel,
    // Destructive, Cancel give the order 0, 2, 3, 1.
    for (long i = 0; i < long(actions.size()); ++i)
        if (actions[size_t(i)]->style() == AlertActionStyle::Cancel && cancel < 0)
            cancel = i;
        else
            order.push_back(i);
    if (cancel >= 0)
        order.push_back(cancel);
    return order;
}

// The panel of an alert controller: one button per action, the cancel action last.
class ActionPanel : public AlertPanel {
public:
    ActionPanel(std::weak_ptr<AlertController> owner, AlertControllerStyle style)
        : AlertPanel(style == AlertControllerStyle::ActionSheet ? "sheet" : "alert"),
          owner_(std::move(owner)), style_(style) {
        auto controller = owner_.lock();
        title_ = controller ? controller->title() : std::string();
        message_ = controller ? controller->message() : std::string();
        if (!controller)
            return;
        for (const auto& action : controller->actions())
            buttonTitles_.push_back(action->title());
        order_ = shownOrder(controller->actions());
        // A cancel action, if there is one, is the last entry of the order, so checking that entry
        // is enough. Otherwise cancelIndex_ stays -1 and no button gets the bold font.
        if (!order_.empty() &&
            controller->actions()[size_t(order_.back())]->style() == AlertActionStyle::Cancel)
            cancelIndex_ = order_.back();
    }

protected:
    void buttonPressed(long index) override {
        if (auto controller = owner_.lock())
            controller->pressActionAtIndex(size_t(index));
    }
    std::vector<long> displayOrder() const override { return order_; }
    Rect panelRect() const override {
        Rect b = bounds();
        if (style_ == AlertControllerStyle::Alert) {
            double w = 270, h = contentHeight(w);
            return Rect((b.width() - w) / 2, (b.height() - h) / 2, w, h);
        }
        // The sheet keeps 8 points from the sides and the bottom: in bounds of 320 by 568 with a
        // content height of 200, the box is 304 wide and its top is at 360.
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
    std::vector<long> order_;
};

} // namespace

std::shared_ptr<AlertAction>
AlertAction::actionWithTitleStyleHandler(std::string title, AlertActionStyle style, Handler handler) {
    auto action = std::make_shared<AlertAction>();
    action->title_ = std::move(title);
    action->style_ = style;
    action->handler_ = std::move(handler);
    return action;
}

std::shared_ptr<AlertController>
AlertController::alertControllerWithTitleMessagePreferredStyle(std::string title, std::string message,
                                                               AlertControllerStyle style) {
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
    std::vector<std::string> titles;
    for (long i : shownOrder(actions_))
        titles.push_back(actions_[size_t(i)]->title());
    return titles;
}

void AlertController::pressActionAtIndex(size_t index) {
    if (index >= actions_.size())
        return;
    auto action = actions_[index];
    // Holds the controller until this function returns, in case the dismissal drops its last other
    // owner.
    auto keep = sharedAs<AlertController>();
    // With the panel already off the window, the dismissal that AlertPanel::pressButtonAtIndex()
    // makes next finds no superview and returns.
    if (panel_)
        panel_->removeFromSuperview();
    // The block captures the action and not the controller, so the handler can still run once the
    // controller is gone.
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
