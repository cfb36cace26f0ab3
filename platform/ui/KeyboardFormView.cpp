#include "ui/KeyboardFormView.h"

#include "ui/Keyboard.h"
#include "ui/Window.h"

#include <algorithm>

namespace ui {

namespace {
Rect movedDown(const Rect& r, double dy) {
    return Rect(r.minX(), r.minY() + dy, r.width(), r.height());
}
} // namespace

void KeyboardFormView::layoutSubviews() {
    double offset = 0;
    if (Keyboard::isVisible() && window()) {
        Rect inWindow = convertRectToView(bounds(), nullptr);
        offset = std::clamp(inWindow.maxY() - Keyboard::frame().minY(), 0.0, bounds().height());
    }
    // The frames the content had before it was ever moved; views added later join as they are.
    std::map<const View*, Rect> kept;
    for (auto& subview : subviews()) {
        auto it = restFrames_.find(subview.get());
        Rect rest = it != restFrames_.end() ? it->second : movedDown(subview->frame(), offset_);
        kept[subview.get()] = rest;
        subview->setFrame(movedDown(rest, -offset));
    }
    restFrames_ = std::move(kept);
    offset_ = offset;
}

} // namespace ui
