#pragma once

#include "foundation/Data.h"

#include <string>

namespace ui {
class ViewController;
}

// Opens a stored picture in the image viewer and a stored PDF document in
// the reader, over the screen, through the framework's media items.
class ProductOpeners {
public:
    static void showImage(ui::ViewController& screen, const ns::Data& data);
    static void showPdf(ui::ViewController& screen, const ns::Data& data, const std::string& entityID);
};
