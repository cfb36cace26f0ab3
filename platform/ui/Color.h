/*
 * Holds a colour as four doubles that change only when a whole colour is assigned. Static
 * factories are the way to build a chosen colour, since the constructor with components is
 * private; colorWithAlphaComponent gives an altered copy.
 */
#pragma once

namespace ui {

// A colour: red, green, blue and alpha, each from 0 to 1.
class Color {
public:
    // All components start at 0, so a default colour equals clearColor().
    Color() = default;
    static Color colorWithRedGreenBlueAlpha(double red, double green, double blue, double alpha);
    static Color colorWithWhiteAlpha(double white, double alpha);

    static Color whiteColor();
    static Color blackColor();
    static Color redColor();
    static Color greenColor();
    static Color blueColor();
    static Color grayColor();
    static Color lightGrayColor();
    static Color darkGrayColor();
    static Color orangeColor();
    static Color yellowColor();
    static Color clearColor();

    // Always true: every colour here has RGBA components.
    bool getRedGreenBlueAlpha(double* red, double* green, double* blue, double* alpha) const;
    double red() const { return red_; }
    double green() const { return green_; }
    double blue() const { return blue_; }
    double alpha() const { return alpha_; }
    Color colorWithAlphaComponent(double alpha) const;

    // Exact comparison of doubles with no tolerance: 0.667 differs from the 2.0 / 3.0 of
    // lightGrayColor().
    friend bool operator==(const Color& a, const Color& b) {
        return a.red_ == b.red_ && a.green_ == b.green_ && a.blue_ == b.blue_ && a.alpha_ == b.alpha_;
    }
    friend bool operator!=(const Color& a, const Color& b) { return !(a == b); }

private:
    Color(double r, double g, double b, double a) : red_(r), green_(g), blue_(b), alpha_(a) {}
    double red_ = 0, green_ = 0, blue_ = 0, alpha_ = 0;
};

} // namespace ui
