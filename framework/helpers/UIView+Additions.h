#pragma once
// The framework's view helpers: frame and centre in single precision, fading, shaking,
// and the application-wide one-button alert, relative-time text, identifiers and colours.

#include "foundation/Date.h"
#include "foundation/Error.h"
#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace UIViewAdditions {

// Frame and centre; each setter keeps the parts it does not name.
void setCenterX(ui::View& view, float x);
void setCenterDX(ui::View& view, float dx);
float getBoundsWidth(const ui::View& view);
void setFrameX(ui::View& view, float x);
void setFrameY(ui::View& view, float y);
void setFrameXWithY(ui::View& view, float x, float y);
void setFrameWidth(ui::View& view, float width);
void setFrameHeight(ui::View& view, float height);
void setFrameDeltaX(ui::View& view, float dx);
void setFrameDeltaY(ui::View& view, float dy);
void setFrameSize(ui::View& view, ui::Size size);
void setFrameDeltaW(ui::View& view, float dw);
void setFrameDeltaH(ui::View& view, float dh);
float fx(const ui::View& view);
float fy(const ui::View& view);
float fw(const ui::View& view);
float fh(const ui::View& view);
float cx(const ui::View& view);
float cy(const ui::View& view);
void centerViewForScreenSize(ui::View& view, ui::Size size);

// Shows the view (for a target above 0) and animates its alpha; a target of exactly 0
// hides it when the animation ends, finished or not.
void fadeToAlphaWithTime(ui::View& view, float alpha, float seconds);
// Two endless animations on the layer ("iconShakeR", "iconShakeY"); stopping removes every animation.
void startShaking(ui::View& view);
void stopShaking(ui::View& view);
void printFrame(const ui::View& view);
// Passes the value down the view tree and changes nothing.
void setZ(ui::View& view, float z);

// An alert with the title, the message and one "Ok" button, shown at once.
void alertWithTitleWithMessage(const std::string& title, const std::string& message);
void alertWithTitleWithError(const std::string& title, const std::shared_ptr<ns::Error>& error);
// "<n> seconds ago" ... "<n> decades ago" for the distance between the date and now.
std::string timeAgo(const ns::Date& date);
std::string getUUID();
// The colour of "RRGGBB" (after trimming, an optional "#" and "0X"), else the system grey.
ui::Color colorWithHexString(const std::string& text);

} // namespace UIViewAdditions
