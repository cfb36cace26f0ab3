#include "reader/ToolbarView.h"

namespace reader {

ToolbarView::ToolbarView(const ui::Rect& frame) : ui::View(frame) { setBackgroundColor(ui::Color::whiteColor()); }

} // namespace reader
