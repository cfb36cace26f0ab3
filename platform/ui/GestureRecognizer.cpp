#include "ui/GestureRecognizer.h"

#include "ui/View.h"

namespace ui {

Point GestureRecognizer::locationInView(const View* view) const {
    return view ? view->convertPointFromView(location_, nullptr) : location_;
}

bool GestureRecognizer::recognizeTouchSequence(Point, Point, bool) { return false; }

void GestureRecognizer::sendActions() {
    auto actions = actions_;
    for (const auto& a : actions)
        a.send(this);
}

} // namespace ui
