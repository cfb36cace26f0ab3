#pragma once

#include "foundation/Data.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class ViewController;
}

// PDF bytes on their way to the PDF kit's reader.
class MyPdf {
public:
    void setFromData(const std::optional<ns::Data>& data) { _data = data; }
    const std::optional<ns::Data>& getData() const { return _data; }
    // Writes the bytes to "MyPdf.pdf" in the documents folder and presents the kit's
    // reader on it from the screen, without animation. Nothing without bytes, for an
    // identifier that is not one path component, or when the file cannot be written
    // (then an alert says so).
    void showPdfWithID(const std::shared_ptr<ui::ViewController>& viewController, const std::string& identifier);

private:
    std::optional<ns::Data> _data;
};
