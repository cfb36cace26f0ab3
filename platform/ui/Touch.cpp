/*
 * Stores positions in window coordinates and converts them to a view's on request. The window and
 * view are held weakly; with no view given, or the window gone, the unconverted window position is
 * returned.
 */
#include "ui/Touch.h"

#include "ui/View.h"
#include "ui/Window.h"

namespace ui {

Touch::Touch(std::shared_ptr<Window> window, std::shared_ptr<View> view, Point windowLocation,
             double timestamp)
    : window_(window), view_(view), location_(windowLocation), previous_(windowLocation),
      timestamp_(timestamp) {}

Point Touch::locationInView(const View* view) const {
    auto w = window_.lock();
    if (!view || !w)
        return location_;
    return view->convertPointFromView(location_, w.get());
}

Point Touch::previousLocationInView(const View* view) const {
    auto w = window_.lock();
    if (!view || !w)
        return previous_;
    return view->convertPointFromView(previous_, w.get());
}

void Touch::moveTo(Point windowLocation, double timestamp, TouchPhase phase) {
    // Must come before location_ is overwritten, or both positions would be equal.
    previous_ = location_;
    location_ = windowLocation;
    timestamp_ = timestamp;
    phase_ = phase;
}

} // namespace ui
