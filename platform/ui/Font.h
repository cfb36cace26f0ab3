#pragma once
// A font of the interface: the system face (regular or bold) at a size in points.

#include <string>

namespace ui {

class Font {
public:
    Font() = default;
    Font(double pointSize, bool bold) : pointSize_(pointSize), bold_(bold) {}

    static Font systemFontOfSize(double size) { return Font(size, false); }
    static Font boldSystemFontOfSize(double size) { return Font(size, true); }

    double pointSize() const { return pointSize_; }
    bool isBold() const { return bold_; }
    Font fontWithSize(double size) const { return Font(size, bold_); }
    // The face name handed to the text engine ("DejaVu Sans" regular or bold).
    std::string familyName() const;
    bool operator==(const Font&) const = default;

private:
    double pointSize_ = 17;
    bool bold_ = false;
};

} // namespace ui
