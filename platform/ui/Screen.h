#pragma once
// The device's screen: its size in points (375 × 667 unless the program sets another)
// and scale (1 pixel per point: screens are drawn into bitmaps of that size).

#include "ui/Geometry.h"

namespace ui {

class Screen {
public:
    static Screen& mainScreen();
    Rect bounds() const { return Rect(Point{}, size_); }
    double scale() const { return 1.0; }
    void setSize(Size size) { size_ = size; }

private:
    Size size_{375, 667};
};

} // namespace ui
