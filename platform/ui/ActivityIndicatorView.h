/*
 * Declares a view whose start and stop calls set both the animating flag and, depending on an
 * option, its visibility. Style and colour are only stored here and are read when it is drawn.
 */
#pragma once
// A spinner showing that work is going on; hidden while stopped unless told otherwise.

#include "ui/View.h"

namespace ui {

class ActivityIndicatorView : public View {
public:
    ActivityIndicatorView();
    explicit ActivityIndicatorView(const Rect& frame);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool h);
    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle s) { style_ = s; }
    std::optional<Color> color() const { return color_; }
    void setColor(std::optional<Color> c) { color_ = std::move(c); }

    void drawRect(const Rect& rect) override;
    bool screenElement(ScreenElement& element) const override;

private:
    // Starts as false with hiding on, which agrees with the constructor hiding the view.
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
    ActivityIndicatorViewStyle style_ = ActivityIndicatorViewStyle::White;
    // While empty, the style decides the colour.
    std::optional<Color> color_;
};

} // namespace ui
