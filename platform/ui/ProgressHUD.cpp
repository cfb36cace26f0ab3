/*
 * Draws a dark box with an indicator and up to two texts over a view, and fades it in and out.
 * show() and hide() both raise generation_, which lets the end of a fade notice that a later call
 * has overtaken it. shown_ changes at the start of a fade, while the hidden flag is set only when
 * fading out has finished. drawRect() measures the texts first and sizes the box from them.
 */
#include "ui/ProgressHUD.h"

#include "ui/GraphicsContext.h"
#include "ui/TextLayout.h"

#include <cmath>

namespace ui {

ProgressHUD::ProgressHUD(const Rect& frame) : View(frame) {
    // Starts hidden at alpha 0, so the first animated show() has something to fade from.
    setHidden(true);
    setAlpha(0);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedToAnimated(const std::shared_ptr<View>& view,
                                                                 bool animated) {
    auto hud = std::make_shared<ProgressHUD>(view ? view->bounds() : Rect());
    if (view)
        view->addSubview(hud);
    hud->show(animated);
    return hud;
}

bool ProgressHUD::hideHUDForViewAnimated(const std::shared_ptr<View>& view, bool animated) {
    if (!view)
        return false;
    // Searches from the last subview, so the topmost overlay is found first. The loop must end
    // right after hide(), which may take the overlay out of the list being walked.
    for (auto it = view->subviews().rbegin(); it != view->subviews().rend(); ++it)
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(*it)) {
            hud->hide(animated);
            return true;
        }
    return false;
}

void ProgressHUD::show(bool animated) {
    // Makes the finish step of a running fade-out out of date.
    ++generation_;
    shown_ = true;
    if (auto s = superview()) {
        // The view may have been resized or given new subviews since the last time, so the overlay
        // is fitted and raised again.
        setFrame(s->bounds());
        s->bringSubviewToFront(std::static_pointer_cast<View>(shared_from_this()));
    }
    setHidden(false);
    if (animated)
        View::animateWithDurationAnimations(animationDuration, [this] { setAlpha(1); });
    else
        setAlpha(1);
}

void ProgressHUD::hide(bool animated) {
    unsigned generation = ++generation_;
    shown_ = false;
    auto finish = [this, generation] {
        // With show() at 1 and hide() at 2, another show() makes it 3; the fade that ends with 2
        // then leaves the overlay visible and attached.
        if (generation != generation_)
            return; // shown again meanwhile
        setHidden(true);
        if (removeOnHide_)
            removeFromSuperview();
    };
    if (!animated) {
        setAlpha(0);
        finish();
        return;
    }
    // finish holds a bare this, so the overlay must still exist when the fade ends. The locked
    // pointer also keeps it alive while removeFromSuperview() drops the parent's reference.
    std::weak_ptr<Responder> weak = weak_from_this();
    View::animateWithDurationAnimationsCompletion(
        animationDuration, [this] { setAlpha(0); },
        [weak, finish](bool) {
            if (auto keep = weak.lock())
                finish();
        });
}

void ProgressHUD::drawRect(const Rect&) {
    GraphicsContext* ctx = GraphicsGetCurrentContext();
    if (!ctx)
        return;
    Rect b = bounds();
    Font labelFont = Font::boldSystemFontOfSize(16), detailFont = Font::boldSystemFontOfSize(12);
    double maxW = b.width() - 80;
    // An empty text keeps size zero, takes no room in the box and is not drawn.
    Size ls = labelText_.empty() ? Size{} : TextLayout::sizeOfText(labelText_, labelFont, maxW, 0);
    Size ds =
        detailsLabelText_.empty() ? Size{} : TextLayout::sizeOfText(detailsLabelText_, detailFont, maxW, 0);
    double w = std::max({100.0, ls.width + 40, ds.width + 40});
    // 20 of padding above and below, 37 for the indicator, plus each text with its gap. A label 50
    // wide and 19 high without details gives a box of 100 by 20 + 37 + 27 + 20 = 104.
    double h = 20 + 37 + (ls.height > 0 ? ls.height + 8 : 0) + (ds.height > 0 ? ds.height + 4 : 0) + 20;
    Rect box(b.midX() - w / 2, b.midY() - h / 2, w, h);
    ctx->fillRect(box, Color::colorWithWhiteAlpha(0, 0.8), 10);
    // The middle of the 37 high indicator area, below the top padding.
    Point c{box.midX(), box.minY() + 20 + 18.5};
    if (mode_ == ProgressHUDMode::Determinate) {
        ctx->fillEllipse(Rect(c.x - 18, c.y - 18, 36, 36), Color::colorWithWhiteAlpha(1, 0.2));
        // The bar is 36 wide when full, so a progress of 0.5 fills 18 from the left.
        ctx->fillRect(Rect(c.x - 18, c.y - 2, 36 * progress_, 4), Color::whiteColor());
    } else if (mode_ == ProgressHUDMode::Indeterminate) {
        // Twelve spokes, 30 degrees apart, run from radius 8 to 17; their alpha climbs from 0.25
        // to 0.9375, which gives the spinner its tail.
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            ctx->strokeLine(Point{c.x + std::cos(a) * 8, c.y + std::sin(a) * 8},
                            Point{c.x + std::cos(a) * 17, c.y + std::sin(a) * 17},
                            Color::colorWithWhiteAlpha(1, 0.25 + i / 16.0), 3);
        }
    }
    double y = box.minY() + 20 + 37 + 8;
    if (ls.height > 0) {
        ctx->drawText(labelText_, Rect(box.minX() + 20, y, w - 40, ls.height), labelFont, Color::whiteColor(),
                      TextAlignment::Center, 0, false);
        y += ls.height + 4;
    }
    if (ds.height > 0)
        ctx->drawText(detailsLabelText_, Rect(box.minX() + 20, y, w - 40, ds.height), detailFont,
                      Color::whiteColor(), TextAlignment::Center, 0, false);
}

bool ProgressHUD::screenElement(ScreenElement& element) const {
    // False from the start of a fade-out, though the overlay can still be seen for a moment.
    if (!shown_)
        return false;
    element.kind = "hud";
    element.text = labelText_;
    element.detail = detailsLabelText_;
    return true;
}

} // namespace ui
