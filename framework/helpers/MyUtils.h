#pragma once

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/Value.h"
#include "ui/Color.h"

#include <memory>

#include <optional>
#include <string>

// The framework's shared helpers (class operations only).
namespace ui {
class Image;
class ImageView;
class NavigationController;
class TableViewCell;
class View;
} // namespace ui

class MyUtils {
public:
    MyUtils() = delete;

    // Digest and encryption.

    // SHA-256 of the text's UTF-8 bytes up to the first zero byte, in 64 lower-case hex digits.
    static std::string sha256HashFor(const std::string& text);
    // AES-256 in CBC mode, all-zero initialisation vector, PKCS#7 padding; the
    // key is the key text's UTF-8 bytes in a zero-filled 32-byte buffer.
    // Nothing when the cipher fails or the key text needs more than 32 bytes.
    static std::optional<ns::Data> AES256EncryptWithKey(const ns::Data& data, const std::string& key);
    static std::optional<ns::Data> AES256DecryptWithKey(const ns::Data& data, const std::string& key);

    // Time and date texts.

    // "HH:MM:SS" of the whole seconds.
    static std::string stringFromTimeInterval(ns::TimeInterval seconds);
    // "MM:SS" of the whole seconds, the minutes not limited to 59.
    static std::string stringMinutesFromTimeInterval(ns::TimeInterval seconds);
    // "HH:mm", "dd MMM, HH:mm" and "dd MMMM, HH:mm" in the device's language and time zone.
    static std::string minutesHours(const ns::Date& date);
    static std::string dayMinutesHours(const ns::Date& date);
    static std::string dayLongMinutesHours(const ns::Date& date);

    // Colours.

    // The colour of a hexadecimal "RRGGBB" text, optionally after a leading
    // "#" or "0x"; opaque black for no text or no digits.
    static ui::Color colorFromHexString(const std::optional<std::string>& text);

    // Record values: the value under the key as the record holds it, of
    // whatever kind; nothing when the key is absent.
    static std::optional<ns::Value> getJsonStringWithKey(const ns::Dictionary& record,
                                                         const std::string& key);
    static std::optional<ns::Value> getJsonBooleanWithKey(const ns::Dictionary& record,
                                                          const std::string& key);
    static std::optional<ns::Value> getJsonNumberWithKey(const ns::Dictionary& record,
                                                         const std::string& key);
    static std::optional<ns::Value> getJsonDateWithKey(const ns::Dictionary& record, const std::string& key);

    // Text test: YES for no text, "" or any case of "null" (no trimming).
    static bool isStringEmptyOrNull(const std::optional<std::string>& text);

    // Images, image views, table cells, navigation bars, views, device
    // orientation and local notifications.

    // The same image when neither side exceeds maxDim; else a high-quality copy whose
    // longer side is maxDim, the other in proportion.
    static std::shared_ptr<ui::Image> resizeImageWithMaxDim(const std::shared_ptr<ui::Image>& image,
                                                            long maxDim);
    // The view shows the image scaled to width × height (by its transform) and clips to its bounds.
    static void setResizedImageViewWithImageWithDimensionWidthWithDimensionHeight(
        const std::shared_ptr<ui::ImageView>& imageView, const std::shared_ptr<ui::Image>& image,
        double width, double height);
    // The cell's image view shows the image scaled to dimension × dimension, its corners
    // rounded by the image width × radiusPerc, clipped.
    static void
    setRoundCellWithImageWithDimensionWithRadiusPerc(const std::shared_ptr<ui::TableViewCell>& cell,
                                                     const std::shared_ptr<ui::Image>& image,
                                                     double dimension, double radiusPerc);
    // A new top-to-bottom gradient layer of the view's bounds, below every other sublayer.
    static void setBackgroundGradientToViewWithStartColorWithEndColor(const std::shared_ptr<ui::View>& view,
                                                                      const ui::Color& startColor,
                                                                      const ui::Color& endColor);
    // Below system version 7 the bar's tint colour; from 7 on its bar tint colour, not translucent.
    static void changeNavigationBarColorWithNav(const ui::Color& color,
                                                const std::shared_ptr<ui::NavigationController>& nav);
    // An animation "fadeOut" of the duration takes the view's alpha to 0 (the view stays shown).
    static void fadeOutWithDuration(const std::shared_ptr<ui::View>& view, float duration);
    // Clears a reused cell: texts, accessory mark, image, accessory view, interaction, text colour, editing.
    static void resetCell(const std::shared_ptr<ui::TableViewCell>& cell);
    static void deviceSetOrientation(long orientation);
    // A local notification minutes before the date, unless that time has passed.
    static void setLocalNotificationWithMinutesBeforeWithTitleWithMessage(const ns::Date& date, long minutes,
                                                                          const std::string& title,
                                                                          const std::string& message);
};
