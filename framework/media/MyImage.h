#pragma once

#include "foundation/Data.h"

#include <memory>
#include <optional>

namespace ui {
class Image;
class ViewController;
} // namespace ui

// Image bytes on their way to the image viewer.
class MyImage {
public:
    void setFromData(const std::optional<ns::Data>& data) { _data = data; }
    const std::optional<ns::Data>& getData() const { return _data; }
    std::shared_ptr<ui::Image> getImage() const;
    // Presents the image viewer, in a navigation controller of its own, modally and
    // animated from the screen's navigation controller; nothing without bytes or
    // without a navigation controller.
    void showImage(const std::shared_ptr<ui::ViewController>& viewController);

private:
    std::optional<ns::Data> _data;
};
