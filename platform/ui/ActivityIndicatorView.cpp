/*
 * Draws a ring of twelve spokes and ties the view's visibility to whether it is animating.
 * Starting always shows it, while stopping hides it only if hidesWhenStopped_ is set.
 */
#include "ui/ActivityIndicatorView.h"

#include "ui/GraphicsContext.h"

#include <cmath>

namespace ui {

ActivityIndicatorView::ActivityIndicatorView() {
    // Touches are left to the views around the spinner.
    setUserInteractionEnabled(false);
    setHidden(true);
}

ActivityIndicatorView::ActivityIndicatorView(const Rect& frame) : ActivityIndicatorView() {
    setFrame(frame);
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_)
        setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool h) {
    hidesWhenStopped_ = h;
    // Takes effect at once on a stopped spinner. Switching the option off does not show a hidden
    // one again.
    if (h && !animating_)
        setHidden(true);
}

void ActivityIndicatorView::drawRect(const Rect&) {
    GraphicsContext* ctx = GraphicsGetCurrentContext();
    if (!ctx)
        return;
    Rect b = bounds();
    // An explicit colour wins over the style.
    Color c = color_.value_or(style_ == ActivityIndicatorViewStyle::Gray ? Color::colorWithWhiteAlpha(0.4, 1)
                                                                         : Color::whiteColor());
    double r = std::min(b.width(), b.height()) / 2;
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        Point p0{b.midX() + std::cos(a) * r * 0.45, b.midY() + std::sin(a) * r * 0.45};
        Point p1{b.midX() + std::cos(a) * r * 0.9, b.midY() + std::sin(a) * r * 0.9};
        // Opacity climbs from 0.25 at the first spoke to 0.9375 at the twelfth. The line is a
        // sixth of the radius wide but at least 1.5, which applies below a radius of 9.
        ctx->strokeLine(p0, p1,
                        Color::colorWithRedGreenBlueAlpha(c.red(), c.green(), c.blue(), 0.25 + i / 16.0),
                        std::max(1.5, r / 6));
    }
}

bool ActivityIndicatorView::screenElement(ScreenElement& element) const {
    element.kind = "spinner";
    return true;
}

} // namespace ui
