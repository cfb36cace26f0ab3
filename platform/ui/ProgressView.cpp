/*
 * Draws a thin track with its left part filled in proportion to progress_, and reports the same
 * value as a percentage.
 */
#include "ui/ProgressView.h"

#include "foundation/Format.h"
#include "ui/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace ui {

ProgressView::ProgressView() {
    // It only displays a value, so it takes no touches.
    setUserInteractionEnabled(false);
}

ProgressView::ProgressView(const Rect& frame) : ProgressView() {
    setFrame(frame);
}

void ProgressView::setProgress(float p) {
    // Keeps the fill within the track and the percentage within 0 to 100: 1.5 is stored as 1.
    progress_ = std::clamp(p, 0.0f, 1.0f);
}

void ProgressView::setProgressAnimated(float p, bool) {
    setProgress(p);
}

void ProgressView::drawRect(const Rect&) {
    GraphicsContext* ctx = GraphicsGetCurrentContext();
    if (!ctx)
        return;
    Rect b = bounds();
    Rect bar(b.minX(), b.midY() - 1, b.width(), 2);
    ctx->fillRect(bar, trackTint_.value_or(Color::colorWithWhiteAlpha(0.85, 1)));
    // Drawn after the track so that it covers it; without a tint of its own it uses the view's.
    ctx->fillRect(Rect(bar.minX(), bar.minY(), bar.width() * progress_, bar.height()),
                  progressTint_.value_or(tintColor()));
}

bool ProgressView::screenElement(ScreenElement& element) const {
    element.kind = "progress";
    // Rounded, not cut off: 0.666 reads 67%.
    element.text = ns::format("%d%%", int(std::lround(progress_ * 100)));
    return true;
}

} // namespace ui
