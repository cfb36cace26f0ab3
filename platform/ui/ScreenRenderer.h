#pragma once
// Draws the window's current screen into an image at the window's size in points
// (navigation bar, visible views, table rows, a presented screen, alerts on top, the
// keyboard while a text input has it), as the views look at this clock time.

#include "ui/Image.h"

#include <memory>
#include <string>

namespace ui {

class View;
class Window;

class ScreenRenderer {
public:
    static std::shared_ptr<Image> renderWindow(Window& window);
    // A view and what is inside it, at its own size.
    static std::shared_ptr<Image> renderView(View& view);
    // Renders the window into a PNG file; false when it cannot be written.
    static bool writePNG(Window& window, const std::string& path);
};

} // namespace ui
