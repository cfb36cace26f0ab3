#pragma once
// The base of the reader's bars: a plain strip across a screen.

#include "ui/View.h"

namespace reader {

class ToolbarView : public ui::View {
public:
    explicit ToolbarView(const ui::Rect& frame);
};

} // namespace reader
