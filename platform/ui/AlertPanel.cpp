/*
 * Builds, lays out and draws a panel of texts and stacked buttons, and turns a button press into
 * calls on the subclass. rebuild() creates the labels and buttons from the stored strings,
 * layoutSubviews() places them inside the box the subclass gives through panelRect(), and
 * drawRect() paints behind them using the button frames set there. contentHeight() predicts the
 * height that layoutSubviews() uses up, so the two have to change together. The panel needs to be
 * owned by a shared_ptr before it is shown or pressed.
 */
#include "ui/AlertPanel.h"

#include "ui/GraphicsContext.h"
#include "ui/Screen.h"
#include "ui/TextLayout.h"
#include "ui/Window.h"

namespace ui {

namespace {

// A text of the panel, told under the panel's kind ("alert", "message"...).
class PanelLabel : public Label {
public:
    std::string kind;
    bool screenElement(ScreenElement& e) const override {
        // An empty title or message still has a label, but it is not reported as a screen element.
        if (text().empty())
            return false;
        e.kind = kind;
        e.text = text();
        return true;
    }
};

class PanelButton : public Button {
public:
    std::string kind;
    long index = 0;
    // Weak because the panel owns its buttons; a strong pointer back would form a cycle.
    std::weak_ptr<AlertPanel> panel;
    void pressed() {
        if (auto p = panel.lock())
            p->pressButtonAtIndex(index);
    }
    bool screenElement(ScreenElement& e) const override {
        e.kind = kind;
        e.text = titleForState(ControlState::Normal);
        return true;
    }
};

} // namespace

std::string AlertPanel::buttonTitleAtIndex(long index) const {
    return index >= 0 && index < long(buttonTitles_.size()) ? buttonTitles_[size_t(index)] : std::string();
}

std::vector<long> AlertPanel::displayOrder() const {
    std::vector<long> order;
    for (long i = 0; i < long(buttonTitles_.size()); ++i)
        order.push_back(i);
    return order;
}

void AlertPanel::rebuild() {
    // Loops over a copy, since removing a view changes the list being walked. Views added by a
    // subclass are removed too and have to be added again afterwards.
    for (auto& v : std::vector(subviews()))
        v->removeFromSuperview();
    buttons_.clear();
    auto makeLabel = [&](const std::string& text, const std::string& kind, const Font& font) {
        auto l = std::make_shared<PanelLabel>();
        l->kind = kind;
        l->setText(text);
        l->setFont(font);
        l->setNumberOfLines(0);
        l->setTextAlignment(TextAlignment::Center);
        addSubview(l);
        return l;
    };
    titleLabel_ = makeLabel(title_, kind_, Font::boldSystemFontOfSize(17));
    messageLabel_ = makeLabel(message_, "message", Font::systemFontOfSize(13));
    // The lock gives null, without throwing, when no shared_ptr owns the panel yet; the buttons
    // are then made without a press target.
    auto self = std::static_pointer_cast<AlertPanel>(weak_from_this().lock());
    // The index i points into buttonTitles_ and is what a press reports, whatever the place on
    // screen. With the order 0, 2, 1 the lowest button reports 1.
    for (long i : displayOrder()) {
        auto b = std::make_shared<PanelButton>();
        b->kind = kind_ + "-button";
        b->index = i;
        b->panel = self;
        b->setTitleForState(buttonTitles_[size_t(i)], ControlState::Normal);
        b->titleLabel()->setFont(i == cancelIndex_ ? Font::boldSystemFontOfSize(17)
                                                   : Font::systemFontOfSize(17));
        b->setTitleColorForState(
            buttonColor(i).value_or(Color::colorWithRedGreenBlueAlpha(0, 122.0 / 255, 1, 1)),
            ControlState::Normal);
        if (self)
            b->addTargetActionForControlEvents(std::static_pointer_cast<PanelButton>(b),
                                               &PanelButton::pressed, ControlEventTouchUpInside);
        addSubview(b);
        buttons_.push_back(b);
    }
    setNeedsLayout();
}

void AlertPanel::showInWindow() {
    auto w = Window::keyWindow();
    if (!w)
        return;
    // Picks up titles and buttons that were stored since the last build without a rebuild.
    rebuild();
    setFrame(w->bounds());
    w->addAlertView(std::static_pointer_cast<View>(shared_from_this()));
    layoutIfNeeded();
}

void AlertPanel::pressButtonAtIndex(long index) {
    // Keeps the panel alive through both calls, as the subclass or the removal may release its
    // last owner.
    auto keep = shared_from_this();
    buttonPressed(index);
    dismissWithClickedButtonIndexAnimated(index, true);
}

void AlertPanel::dismissWithClickedButtonIndexAnimated(long index, bool) {
    auto keep = shared_from_this();
    // A panel already off the window is left alone, so didDismiss() is not called a second time if
    // buttonPressed() has closed it.
    if (!superview())
        return;
    removeFromSuperview();
    didDismiss(index);
}

// Adds a top margin of 16, each non-empty text plus 8, the accessory plus 8, and 44 per button.
// Texts 20 and 16 high with two buttons and no accessory give 16 + 28 + 24 + 88 = 156.
double AlertPanel::contentHeight(double width) const {
    double inner = width - 32;
    double h = 16;
    for (auto& text : {title_, message_})
        if (!text.empty())
            h += TextLayout::sizeOfText(
                     text, text == title_ ? Font::boldSystemFontOfSize(17) : Font::systemFontOfSize(13),
                     inner, 0)
                     .height +
                 8;
    if (accessoryHeight() > 0)
        h += accessoryHeight() + 8;
    return h + 44.0 * double(buttonTitles_.size());
}

void AlertPanel::layoutSubviews() {
    Rect box = panelRect();
    double inner = box.width() - 32;
    // Steps down by the same margins, gaps and button height that contentHeight() counts; a change
    // made only here would push the buttons past the box or leave a gap below them.
    double y = box.minY() + 16;
    for (auto& l : {titleLabel_, messageLabel_}) {
        if (!l || l->text().empty())
            continue;
        double h = l->sizeThatFits(Size{inner, 0}).height;
        l->setFrame(Rect(box.minX() + 16, y, inner, h));
        y += h + 8;
    }
    double accessory = accessoryHeight();
    if (accessory > 0) {
        layoutAccessory(Rect(box.minX() + 16, y, inner, accessory));
        y += accessory + 8;
    }
    y = std::max(y, box.minY() + 16);
    for (auto& b : buttons_) {
        b->setFrame(Rect(box.minX(), y, box.width(), 44));
        y += 44;
    }
}

void AlertPanel::drawRect(const Rect&) {
    GraphicsContext* ctx = GraphicsGetCurrentContext();
    if (!ctx)
        return;
    ctx->fillRect(bounds(), Color::colorWithWhiteAlpha(0, 0.4));
    Rect box = panelRect();
    ctx->fillRect(box, Color::colorWithWhiteAlpha(0.97, 1), 12);
    // A thin line along the top edge of each button separates it from what lies above.
    for (auto& b : buttons_)
        ctx->fillRect(Rect(box.minX(), b->frame().minY(), box.width(), 0.5),
                      Color::colorWithWhiteAlpha(0.75, 1));
}

} // namespace ui
