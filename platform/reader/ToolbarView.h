#pragma once
// The base of the reader's bars: a plain strip across a screen.

#include "ui/Button.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace reader {

class ToolbarView : public ui::View {
public:
    explicit ToolbarView(const ui::Rect& frame);

    // A bar button: custom, showing the named image of the bundle, with no background image,
    // its outlet named after the image.
    static std::shared_ptr<ui::Button> buttonWithImageNamed(const ui::Rect& frame, const std::string& image);
};

} // namespace reader
