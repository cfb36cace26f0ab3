#pragma once
// Shows an image, fitted into its bounds by its content mode.

#include "ui/Image.h"
#include "ui/View.h"

namespace ui {

class ImageView : public View {
public:
    ImageView();
    explicit ImageView(const Rect& frame);
    explicit ImageView(std::shared_ptr<Image> image);

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); }

    // Where the image lands in the bounds under the content mode.
    Rect imageRect() const;
    void drawRect(const Rect& rect) override;

private:
    std::shared_ptr<Image> image_;
};

} // namespace ui
