/*
 * Adjusts view geometry, runs fade and shake animations, and offers a few app-wide helpers for
 * alerts, relative times, identifiers and colours. The frame setters end in one file-local
 * setFrame(), which reads the current frame, replaces the given parts and writes it back. The
 * delta setters read through the short getters and then call the plain setters, so their sums are
 * made in single precision. Nothing is stored here: the state lives in the views and their layers.
 */
#include "UIView+Additions.h"

#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/UUID.h"
#include "ui/AlertView.h"
#include "ui/BasicAnimation.h"

#include <cctype>
#include <cmath>

namespace UIViewAdditions {

namespace {

// An empty optional means "keep this part", which differs from passing 0. Kept parts stay in
// double precision; replaced ones come from a float.
void setFrame(ui::View& view, std::optional<float> x, std::optional<float> y, std::optional<float> w,
              std::optional<float> h) {
    ui::Rect f = view.frame();
    view.setFrame(ui::Rect(x ? double(*x) : f.minX(), y ? double(*y) : f.minY(), w ? double(*w) : f.width(),
                           h ? double(*h) : f.height()));
}

} // namespace

void setCenterX(ui::View& view, float x) {
    view.setCenter(ui::Point{double(x), view.center().y});
}
void setCenterDX(ui::View& view, float dx) {
    setCenterX(view, cx(view) + dx);
}
float getBoundsWidth(const ui::View& view) {
    return float(view.bounds().width());
}
void setFrameX(ui::View& view, float x) {
    setFrame(view, x, {}, {}, {});
}
void setFrameY(ui::View& view, float y) {
    setFrame(view, {}, y, {}, {});
}
void setFrameXWithY(ui::View& view, float x, float y) {
    // The frame is written twice, and the second call reads back what the first wrote, so the new
    // x survives the change of y.
    setFrameX(view, x);
    setFrameY(view, y);
}
void setFrameWidth(ui::View& view, float width) {
    setFrame(view, {}, {}, width, {});
}
void setFrameHeight(ui::View& view, float height) {
    setFrame(view, {}, {}, {}, height);
}
void setFrameDeltaX(ui::View& view, float dx) {
    setFrameX(view, fx(view) + dx);
}
void setFrameDeltaY(ui::View& view, float dy) {
    setFrameY(view, fy(view) + dy);
}
void setFrameSize(ui::View& view, ui::Size size) {
    setFrameWidth(view, float(size.width));
    setFrameHeight(view, float(size.height));
}
void setFrameDeltaW(ui::View& view, float dw) {
    setFrameWidth(view, fw(view) + dw);
}
void setFrameDeltaH(ui::View& view, float dh) {
    setFrameHeight(view, fh(view) + dh);
}
float fx(const ui::View& view) {
    return float(view.frame().minX());
}
float fy(const ui::View& view) {
    return float(view.frame().minY());
}
float fw(const ui::View& view) {
    return float(view.frame().width());
}
float fh(const ui::View& view) {
    return float(view.frame().height());
}
float cx(const ui::View& view) {
    return float(view.center().x);
}
float cy(const ui::View& view) {
    return float(view.center().y);
}

void centerViewForScreenSize(ui::View& view, ui::Size size) {
    // Half of the leftover space goes on each side: a view 100 wide in a width of 320 gets x =
    // 110. A view larger than the size gets a negative origin and overhangs equally on both sides.
    setFrameXWithY(view, float((size.width - fw(view)) * 0.5), float((size.height - fh(view)) * 0.5));
}

void fadeToAlphaWithTime(ui::View& view, float alpha, float seconds) {
    // A hidden view would not be seen fading in, so it is revealed before the animation starts.
    if (alpha > 0)
        view.setHidden(false);
    // The completion runs later, when the view may be gone, so it holds a weak reference and does
    // nothing if the lock fails.
    std::weak_ptr<ui::Responder> weak = view.weak_from_this();
    ui::View::animateWithDurationAnimationsCompletion(
        seconds, [&view, alpha] { view.setAlpha(alpha); },
        [weak, alpha](bool) {
            if (auto v = std::static_pointer_cast<ui::View>(weak.lock()); v && alpha == 0)
                v->setHidden(true);
        });
}

// Combines a small rotation with a one-point vertical movement. The rotation takes 0.1 seconds
// each way and the movement 0.2, so their full cycles last 0.2 and 0.4 seconds. Since each has its
// own key, calling this again replaces the running pair instead of adding to it.
void startShaking(ui::View& view) {
    // A repeat count this large never runs out in practice, so the shaking lasts until the
    // animations are removed.
    const float forever = 1.8446744e19f;
    auto rotation = ui::BasicAnimation::animationWithKeyPath("transform.rotation");
    rotation->setFromValue(0.02454369260617026);
    rotation->setToValue(-0.02454369260617026);
    rotation->setDuration(0.1);
    rotation->setAutoreverses(true);
    rotation->setRepeatCount(forever);
    view.layer()->addAnimationForKey(rotation, "iconShakeR");
    auto translation = ui::BasicAnimation::animationWithKeyPath("transform.translation.y");
    translation->setFromValue(1);
    translation->setToValue(-1);
    translation->setDuration(0.2);
    translation->setAutoreverses(true);
    translation->setRepeatCount(forever);
    view.layer()->addAnimationForKey(translation, "iconShakeY");
}

void stopShaking(ui::View& view) {
    view.layer()->removeAllAnimations();
}

void printFrame(const ui::View& view) {
    ui::Rect f = view.frame();
    ns::Log("x: %f, y: %f, w: %f, h: %f", f.minX(), f.minY(), f.width(), f.height());
}

void setZ(ui::View& view, float z) {
    // Walks over a copy of the child list; a view without children ends the recursion.
    for (auto& s : std::vector(view.subviews()))
        setZ(*s, z);
}

void alertWithTitleWithMessage(const std::string& title, const std::string& message) {
    ui::AlertView::initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(title, message, {}, "Ok")
        ->show();
}

void alertWithTitleWithError(const std::string& title, const std::shared_ptr<ns::Error>& error) {
    // A null error still shows the alert, with an empty message.
    alertWithTitleWithMessage(title, error ? error->localizedDescription() : std::string());
}

std::string timeAgo(const ns::Date& date) {
    double v = std::fabs(date.timeIntervalSinceNow());
    std::string unit = "seconds ago";
    if (v > 60) {
        v /= 60;
        unit = "minutes ago";
        if (v > 60) {
            v /= 60;
            unit = "hours ago";
            if (v > 24) {
                v /= 24;
                unit = "days ago";
                if (v > 30) {
                    v /= 30;
                    unit = "months ago";
                    if (v > 12) {
                        v /= 12;
                        if (v > 10) {
                            v /= 10;
                            unit = "decades ago";
                        } else {
                            unit = "years ago";
                        }
                    }
                }
            }
        }
    }
    return ns::format("%i %@", int(std::lround(float(v))), unit);
}

std::string getUUID() {
    return ns::UUID().UUIDString();
}

ui::Color colorWithHexString(const std::string& text) {
    const ui::Color grey = ui::Color::colorWithWhiteAlpha(0.5, 1);
    size_t b = text.find_first_not_of(" \t\n\r\v\f");
    if (b == std::string::npos)
        return grey;
    size_t e = text.find_last_not_of(" \t\n\r\v\f");
    std::string s = text.substr(b, e - b + 1);
    // Upper-casing first lets the later steps handle just "0X" and "A" to "F".
    for (auto& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (!s.empty() && s[0] == '#')
        s.erase(0, 1);
    // The length is tested before and after the prefix is removed: "0X12AB" passes here with six
    // characters, but its remaining four are rejected below.
    if (s.size() < 6)
        return grey;
    if (s.rfind("0X", 0) == 0)
        s.erase(0, 2);
    if (s.size() != 6)
        return grey;
    // Each pair is read up to its first character that is no hexadecimal digit.
    auto pair = [&](size_t i) {
        unsigned v = 0;
        for (size_t k = i; k < i + 2 && std::isxdigit(static_cast<unsigned char>(s[k])); ++k)
            v = v * 16 +
                unsigned(std::isdigit(static_cast<unsigned char>(s[k])) ? s[k] - '0' : s[k] - 'A' + 10);
        return v;
    };
    return ui::Color::colorWithRedGreenBlueAlpha(float(pair(0)) / 255.0f, float(pair(2)) / 255.0f,
                                                 float(pair(4)) / 255.0f, 1);
}

} // namespace UIViewAdditions
