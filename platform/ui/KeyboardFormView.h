#pragma once
// A form that keeps clear of the keyboard: at each layout pass, while the
// keyboard is up and covers the form's lower edge, its content moves up by the
// part covered (at most the form's own height); once the keyboard is gone the
// content is back where its layout file put it. Laid out again inside an
// animation (ui::AnimatedLayout), the move is animated. Layout class
// "KeyboardFormView".

#include "ui/View.h"

#include <map>

namespace ui {

class KeyboardFormView : public View {
public:
    using View::View;

    void layoutSubviews() override;
    // How far the content is moved up now.
    double keyboardOffset() const { return offset_; }

private:
    std::map<const View*, Rect> restFrames_;
    double offset_ = 0;
};

} // namespace ui
