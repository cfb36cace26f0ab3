#pragma once
// The animated layout helper: runs a layout block (a change of the layout's
// rules), then lays the view out again inside an animation of that duration,
// so the frames it changes move there over the time.

#include <functional>

namespace ui {

class View;

namespace AnimatedLayout {

void animateLayoutOfViewWithDurationLayout(View& view, double duration, const std::function<void()>& layout);

} // namespace AnimatedLayout

} // namespace ui
