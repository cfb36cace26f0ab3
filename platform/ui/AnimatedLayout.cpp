/*
 * Applies the caller's change, if there is one, before the animation, and forces the layout pass
 * inside it so that the new frames are set there.
 */
#include "ui/AnimatedLayout.h"

#include "ui/View.h"

namespace ui::AnimatedLayout {

void animateLayoutOfViewWithDurationLayout(View& view, double duration, const std::function<void()>& layout) {
    if (layout)
        layout();
    View::animateWithDurationAnimations(duration, [&view] {
        view.setNeedsLayout();
        view.layoutIfNeeded();
    });
}

} // namespace ui::AnimatedLayout
