/*
 * Keeps a progress value and two optional tints for a bar that both draws itself and describes
 * itself through screenElement.
 */
#pragma once
// A horizontal bar showing progress from 0 to 1.

#include "ui/View.h"

namespace ui {

class ProgressView : public View {
public:
    ProgressView();
    explicit ProgressView(const Rect& frame);

    float progress() const { return progress_; }
    void setProgress(float p);
    void setProgressAnimated(float p, bool animated);
    std::optional<Color> progressTintColor() const { return progressTint_; }
    // Storing the colour is enough for rendered images, because ScreenRenderer calls drawRect
    // again for each image it makes.
    void setProgressTintColor(std::optional<Color> c) { progressTint_ = std::move(c); }
    std::optional<Color> trackTintColor() const { return trackTint_; }
    void setTrackTintColor(std::optional<Color> c) { trackTint_ = std::move(c); }

    void drawRect(const Rect& rect) override;
    bool screenElement(ScreenElement& element) const override;

private:
    float progress_ = 0;
    // Empty until a tint is set; passing std::nullopt to the setter empties it again.
    std::optional<Color> progressTint_;
    std::optional<Color> trackTint_;
};

} // namespace ui
