/*
 * Builds colours from components and reads them back. The named colours are fixed RGBA values made
 * anew on each call, and all factories go through the private constructor, which stores the
 * numbers as given.
 */
#include "ui/Color.h"

namespace ui {

Color Color::colorWithRedGreenBlueAlpha(double red, double green, double blue, double alpha) {
    return Color(red, green, blue, alpha);
}

// Sets red, green and blue alike: white 0.5 with alpha 1 equals grayColor().
Color Color::colorWithWhiteAlpha(double white, double alpha) {
    return Color(white, white, white, alpha);
}

Color Color::whiteColor() {
    return Color(1, 1, 1, 1);
}
Color Color::blackColor() {
    return Color(0, 0, 0, 1);
}
Color Color::redColor() {
    return Color(1, 0, 0, 1);
}
Color Color::greenColor() {
    return Color(0, 1, 0, 1);
}
Color Color::blueColor() {
    return Color(0, 0, 1, 1);
}
Color Color::grayColor() {
    return Color(0.5, 0.5, 0.5, 1);
}
Color Color::lightGrayColor() {
    return Color(2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 1);
}
Color Color::darkGrayColor() {
    return Color(1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0, 1);
}
Color Color::orangeColor() {
    return Color(1, 0.5, 0, 1);
}
Color Color::yellowColor() {
    return Color(1, 1, 0, 1);
}
Color Color::clearColor() {
    return Color(0, 0, 0, 0);
}

bool Color::getRedGreenBlueAlpha(double* red, double* green, double* blue, double* alpha) const {
    // Each pointer may be null to skip that component.
    if (red)
        *red = red_;
    if (green)
        *green = green_;
    if (blue)
        *blue = blue_;
    if (alpha)
        *alpha = alpha_;
    return true;
}

// Replaces the alpha instead of scaling it, and leaves this colour unchanged.
Color Color::colorWithAlphaComponent(double alpha) const {
    return Color(red_, green_, blue_, alpha);
}

} // namespace ui
