#pragma once
// A push button: a title and an image per control state; sends touch-up-inside.

#include "ui/Control.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <map>

namespace ui {

enum class ButtonType { Custom, System };

class Button : public Control {
public:
    Button();
    explicit Button(const Rect& frame);
    static std::shared_ptr<Button> buttonWithType(ButtonType type);

    ButtonType buttonType() const { return type_; }
    void setButtonType(ButtonType t) { type_ = t; }
    void setTitleForState(const std::string& title, ControlState state);
    // The state's title, else the normal one.
    std::string titleForState(ControlState state) const;
    std::string currentTitle() const { return titleForState(state()); }
    void setTitleColorForState(const Color& color, ControlState state);
    Color titleColorForState(ControlState state) const;
    void setImageForState(std::shared_ptr<Image> image, ControlState state);
    std::shared_ptr<Image> imageForState(ControlState state) const;
    void setBackgroundImageForState(std::shared_ptr<Image> image, ControlState state);
    std::shared_ptr<Image> backgroundImageForState(ControlState state) const;
    // The label that shows the title (font, lines, alignment); its text follows the state's title.
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }

    void drawRect(const Rect& rect) override;
    bool screenElement(ScreenElement& element) const override;

private:
    template <class V> static V forState(const std::map<unsigned, V>& m, ControlState s, V fallback);

    ButtonType type_ = ButtonType::Custom;
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, std::shared_ptr<Image>> images_;
    std::map<unsigned, std::shared_ptr<Image>> backgroundImages_;
    std::shared_ptr<Label> titleLabel_;
};

} // namespace ui
