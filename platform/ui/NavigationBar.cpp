/*
 * Turns a navigation item into a bar: a button at the left, one at the right and the title between
 * them. setContent stores the item, the back title and the back action and asks for layout;
 * layoutSubviews then drops the old subviews and builds new ones from that stored state. Taps come
 * back through BarButton, which runs either the back action or its item's action. Colours and
 * title attributes are resolved on use, first from the bar, then from the shared appearance bar,
 * then from fixed defaults.
 */
#include "ui/NavigationBar.h"

#include "ui/GraphicsContext.h"
#include "ui/Label.h"
#include "ui/TextLayout.h"

namespace ui {

namespace {

// Holds the title (a label of the bar's own, or the item's title view) and tells it as the bar's title.
class NavigationTitleView : public View {
public:
    std::string text;
    // A Label in front wins over the stored text, so a title view that is a Label is told by its
    // current text. A title view of another kind leaves the text empty, and then nothing is told.
    bool screenElement(ScreenElement& e) const override {
        std::string shown = text;
        if (!subviews().empty())
            if (auto label = std::dynamic_pointer_cast<Label>(subviews().front()))
                shown = label->text();
        if (shown.empty())
            return false;
        e.kind = "title";
        e.text = shown;
        return true;
    }
    bool screenElementCoversSubviews() const override { return true; }
};

// A bar button: tells what it is and sends its item's action (or the back action).
class BarButton : public Button {
public:
    // Weak, so a button does not keep its item alive; pressed does nothing once the item is gone.
    std::weak_ptr<BarButtonItem> item;
    std::function<void()> back;
    // The back action takes precedence over the item. The item is asked again whether it is
    // enabled, because the button's own state was copied when it was built and may be older.
    void pressed() {
        if (back)
            back();
        else if (auto i = item.lock(); i && i->isEnabled())
            i->sendAction();
    }
    bool screenElement(ScreenElement& e) const override {
        e.kind = back ? "back" : "bar-button";
        e.text = titleForState(ControlState::Normal);
        return true;
    }
};

} // namespace

NavigationBar::NavigationBar() {
    // The width starts at zero, so the owner has to set it; the bar sits 20 points down, just
    // below the status bar.
    setFrame(Rect(0, statusBarHeight, 0, height));
}

NavigationBar& NavigationBar::appearance() {
    // One bar shared by the whole process, created on the first call and used for its settings.
    static auto proxy = std::make_shared<NavigationBar>();
    return *proxy;
}

void NavigationBar::setContent(std::shared_ptr<NavigationItem> top, std::optional<std::string> backTitle,
                               std::function<void()> back) {
    top_ = std::move(top);
    backTitle_ = std::move(backTitle);
    back_ = std::move(back);
    // shared_from_this needs the bar to be owned by a shared_ptr already, so a bar on the stack
    // cannot be given an item.
    if (top_)
        top_->setNavigationBar(std::static_pointer_cast<NavigationBar>(shared_from_this()));
    setNeedsLayout();
}

Color NavigationBar::effectiveBarTint() const {
    if (barTintColor_)
        return *barTintColor_;
    if (appearance().barTintColor_)
        return *appearance().barTintColor_;
    return Color::colorWithWhiteAlpha(0.97, 1);
}

// Font and text colour are settled separately: a bar that sets only a colour still takes its font
// from the appearance bar, or bold 17 if that has none. Both are set on return, which lets
// layoutSubviews dereference them unchecked.
TextAttributes NavigationBar::effectiveTitleAttributes() const {
    TextAttributes a;
    if (titleTextAttributes_)
        a = *titleTextAttributes_;
    if (auto& p = appearance().titleTextAttributes_) {
        if (!a.foregroundColor)
            a.foregroundColor = p->foregroundColor;
        if (!a.font)
            a.font = p->font;
    }
    if (!a.foregroundColor)
        a.foregroundColor = Color::blackColor();
    if (!a.font)
        a.font = Font::boldSystemFontOfSize(17);
    return a;
}

std::shared_ptr<Button> NavigationBar::buttonFor(const std::shared_ptr<BarButtonItem>& item, bool left) {
    auto b = std::make_shared<BarButton>();
    b->item = item;
    b->setTitleForState(item->title(), ControlState::Normal);
    b->titleLabel()->setFont(Font::systemFontOfSize(16));
    b->setButtonType(ButtonType::System);
    if (item->tintColor())
        b->setTitleColorForState(*item->tintColor(), ControlState::Normal);
    b->setEnabled(item->isEnabled());
    b->titleLabel()->setTextAlignment(left ? TextAlignment::Left : TextAlignment::Right);
    b->addTargetActionForControlEvents(std::static_pointer_cast<BarButton>(b), &BarButton::pressed,
                                       ControlEventTouchUpInside);
    if (auto custom = item->customView()) {
        // Only the size of the custom view's frame is kept; its origin moves to the button's top
        // left corner.
        custom->setFrame(Rect(Point{}, custom->frame().size));
        b->addSubview(custom);
    }
    return b;
}

void NavigationBar::layoutSubviews() {
    // Iterates over a copy, since removing a view changes the list of subviews.
    for (auto& v : std::vector(subviews()))
        v->removeFromSuperview();
    double w = bounds().width();
    double leftEdge = 8, rightEdge = w - 8;
    Font buttonFont = Font::systemFontOfSize(16);
    // Text width plus 12 points, capped at half the bar so that a long title cannot push one
    // button across the whole width.
    auto width = [&](const std::string& t) {
        return std::min(w / 2, TextLayout::sizeOfText(t, buttonFont, 0, 1).width + 12);
    };

    leftButton_ = rightButton_ = backButton_ = nullptr;
    // An item's left button takes the place of the back button. hidesBackButton counts only when
    // there is no left button.
    if (top_ && top_->leftBarButtonItem()) {
        leftButton_ = buttonFor(top_->leftBarButtonItem(), true);
        double bw = width(top_->leftBarButtonItem()->title());
        leftButton_->setFrame(Rect(leftEdge, 0, bw, height));
        addSubview(leftButton_);
        leftEdge += bw;
    } else if (backTitle_ && !(top_ && top_->hidesBackButton())) {
        auto b = std::make_shared<BarButton>();
        // The button gets its own copy of the action, so a later setContent does not alter a
        // button already built.
        b->back = back_;
        b->setTitleForState(*backTitle_, ControlState::Normal);
        b->titleLabel()->setFont(buttonFont);
        b->titleLabel()->setTextAlignment(TextAlignment::Left);
        b->setButtonType(ButtonType::System);
        b->addTargetActionForControlEvents(std::static_pointer_cast<BarButton>(b), &BarButton::pressed,
                                           ControlEventTouchUpInside);
        double bw = width(*backTitle_) + 4;
        b->setFrame(Rect(leftEdge, 0, bw, height));
        addSubview(b);
        backButton_ = b;
        leftEdge += bw;
    }
    if (top_ && top_->rightBarButtonItem()) {
        rightButton_ = buttonFor(top_->rightBarButtonItem(), false);
        double bw = width(top_->rightBarButtonItem()->title());
        rightButton_->setFrame(Rect(rightEdge - bw, 0, bw, height));
        addSubview(rightButton_);
        rightEdge -= bw;
    }

    // The title is centred on the bar when it fits between the buttons that
    // way; otherwise it takes all the room between them.
    auto container = std::make_shared<NavigationTitleView>();
    double wanted = 0;
    if (top_ && top_->titleView())
        wanted = top_->titleView()->frame().width();
    else if (top_ && !top_->title().empty())
        wanted = TextLayout::sizeOfText(top_->title(), *effectiveTitleAttributes().font, 0, 1).width;
    // The wider side is reserved on both sides to keep the title centred. With w = 320 and a left
    // button of 60, leftEdge is 68 and side 72, leaving 176: a title of 150 is centred, while one
    // of 200 gets the room from 72 to 308.
    double side = std::max(leftEdge, w - rightEdge) + 4;
    if (w - 2 * side >= wanted)
        container->setFrame(Rect(side, 0, w - 2 * side, height));
    else
        container->setFrame(Rect(leftEdge + 4, 0, std::max(0.0, rightEdge - leftEdge - 8), height));
    container->setUserInteractionEnabled(false);
    if (top_ && top_->titleView()) {
        auto tv = top_->titleView();
        Rect f = tv->frame();
        double tw = std::min(f.width(), container->frame().width());
        // Centred across and no wider than the container. The vertical origin is kept unless the
        // view would reach below the bar: 30 points high at y = 20 moves up to 14.
        tv->setFrame(Rect((container->frame().width() - tw) / 2, std::min(f.minY(), height - f.height()), tw,
                          f.height()));
        container->addSubview(tv);
    } else if (top_ && !top_->title().empty()) {
        TextAttributes a = effectiveTitleAttributes();
        auto label = std::make_shared<Label>(Rect(0, 0, container->frame().width(), height));
        label->setText(top_->title());
        label->setFont(*a.font);
        label->setTextColor(*a.foregroundColor);
        label->setTextAlignment(TextAlignment::Center);
        container->text = top_->title();
        container->addSubview(label);
    }
    titleContainer_ = container;
    addSubview(container);
}

void NavigationBar::drawRect(const Rect&) {
    GraphicsContext* ctx = GraphicsGetCurrentContext();
    if (!ctx)
        return;
    Color c = effectiveBarTint();
    // Scales the alpha instead of replacing it, so a tint that is already see-through becomes
    // slightly more so.
    if (translucent_)
        c = Color::colorWithRedGreenBlueAlpha(c.red(), c.green(), c.blue(), c.alpha() * 0.92);
    // The bar's background runs up under the status bar.
    Rect b = bounds();
    ctx->fillRect(Rect(b.minX(), b.minY() - statusBarHeight, b.width(), b.height() + statusBarHeight), c);
    // A half-point line along the bottom edge, drawn after the background so that it stays
    // visible.
    ctx->fillRect(Rect(b.minX(), b.maxY() - 0.5, b.width(), 0.5), Color::colorWithWhiteAlpha(0, 0.3));
}

} // namespace ui
