/*
 * Gives the bars their white background and a shared way to make their buttons, in which the one
 * image name chooses both the picture and the outlet name by which the button can be told from
 * others.
 */
#include "reader/ToolbarView.h"

namespace reader {

ToolbarView::ToolbarView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::whiteColor());
}

std::shared_ptr<ui::Button> ToolbarView::buttonWithImageNamed(const ui::Rect& frame,
                                                              const std::string& image) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setImageForState(ui::Image::imageNamed(image), ui::ControlState::Normal);
    button->setBackgroundImageForState(nullptr, ui::ControlState::Normal);
    button->setBackgroundImageForState(nullptr, ui::ControlState::Highlighted);
    button->setOutletName(image);
    return button;
}

} // namespace reader
