/*
 * Draws a push button from per-state maps of titles, colours and images. Setters store by the
 * numeric control state, forState picks the entry, and drawRect reads the state once and uses it
 * for all its lookups. The title label serves here as a holder of font, alignment and line count,
 * while drawRect paints the text itself. Touch handling and the state flags come from Control.
 */
#include "ui/Button.h"

#include "ui/GraphicsContext.h"
#include "ui/TextLayout.h"

namespace ui {

Button::Button() : titleLabel_(std::make_shared<Label>()) {
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setFont(Font::systemFontOfSize(15));
}

Button::Button(const Rect& frame) : Button() {
    setFrame(frame);
}

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
    auto b = std::make_shared<Button>();
    b->type_ = type;
    return b;
}

// Looks for the exact state value, then for Normal, then gives the fallback. Combined states are
// keys of their own: Highlighted with Disabled does not find an entry stored for Highlighted
// alone. A stored null image or empty title still counts as found.
template <class V> V Button::forState(const std::map<unsigned, V>& m, ControlState s, V fallback) {
    if (auto it = m.find(unsigned(s)); it != m.end())
        return it->second;
    if (auto it = m.find(unsigned(ControlState::Normal)); it != m.end())
        return it->second;
    return fallback;
}

void Button::setTitleForState(const std::string& title, ControlState state) {
    titles_[unsigned(state)] = title;
}

std::string Button::titleForState(ControlState state) const {
    return forState(titles_, state, std::string());
}

void Button::setTitleColorForState(const Color& color, ControlState state) {
    titleColors_[unsigned(state)] = color;
}

Color Button::titleColorForState(ControlState state) const {
    Color fallback = type_ == ButtonType::System ? tintColor() : Color::whiteColor();
    return forState(titleColors_, state, fallback);
}

void Button::setImageForState(std::shared_ptr<Image> image, ControlState state) {
    images_[unsigned(state)] = std::move(image);
}

std::shared_ptr<Image> Button::imageForState(ControlState state) const {
    return forState(images_, state, std::shared_ptr<Image>());
}

void Button::setBackgroundImageForState(std::shared_ptr<Image> image, ControlState state) {
    backgroundImages_[unsigned(state)] = std::move(image);
}

std::shared_ptr<Image> Button::backgroundImageForState(ControlState state) const {
    return forState(backgroundImages_, state, std::shared_ptr<Image>());
}

void Button::drawRect(const Rect&) {
    GraphicsContext* ctx = GraphicsGetCurrentContext();
    if (!ctx)
        return;
    Rect b = bounds();
    ControlState s = state();
    if (auto bg = backgroundImageForState(s))
        bg->drawInRect(b);
    std::string title = titleForState(s);
    auto image = imageForState(s);
    const Font& font = titleLabel_->font();
    Size textSize =
        title.empty() ? Size{} : TextLayout::sizeOfText(title, font, b.width(), titleLabel_->numberOfLines());
    double imageW = 0, imageH = 0;
    if (image) {
        imageW = std::min(image->size().width, b.width());
        imageH = std::min(image->size().height, b.height());
    }
    // Image and title are centred as one group. With bounds 100 wide from 0, a 20-wide image and a
    // 40-wide title, total is 60 and x is 20; the image spans 20 to 40 and the title starts at 40.
    double total = imageW + std::min(textSize.width, b.width() - imageW);
    double x = b.midX() - total / 2;
    if (image) {
        image->drawInRect(Rect(x, b.midY() - imageH / 2, imageW, imageH));
        x += imageW;
    }
    if (!title.empty()) {
        Color color = titleColorForState(s);
        // Halves the alpha of whichever colour was found, even one set for the highlighted state:
        // 0.8 becomes 0.4.
        if (isHighlighted())
            color = Color::colorWithRedGreenBlueAlpha(color.red(), color.green(), color.blue(),
                                                      color.alpha() * 0.5);
        Rect textRect = image ? Rect(x, b.minY(), b.maxX() - x, b.height()) : b;
        ctx->drawText(title, textRect, font, color,
                      image ? TextAlignment::Left : titleLabel_->textAlignment(),
                      titleLabel_->numberOfLines());
    }
}

bool Button::screenElement(ScreenElement& element) const {
    element.kind = "button";
    element.text = titleForState(ControlState::Normal);
    if (!isEnabled())
        element.detail = "disabled";
    return true;
}

} // namespace ui
