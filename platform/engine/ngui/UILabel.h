#pragma once

#include "engine/ngui/UIWidget.h"

namespace engine::ngui {

// A widget showing a text.
class UILabel : public UIWidget {
    ENGINE_CLASS(UILabel)

    const std::string& text() const { return text_; }
    void setText(const std::string& t) { text_ = t; }

private:
    std::string text_;
};

} // namespace engine::ngui
