/*
 * Collects stateless helpers for hashing, encryption, date and colour texts, record lookup, and
 * small changes to interface objects. Callers pass in what is to be read or changed, and nothing
 * is kept here between calls. The file-local functions carry the shared work: both cipher
 * directions run through aes(), the date texts through dateText() and the record getters through
 * lookup(). The interface helpers that take a pointer return early when it is null, so callers
 * need not test it first.
 */
#include "MyUtils.h"

#include "foundation/Crypto.h"
#include "foundation/DateFormatter.h"
#include "foundation/Format.h"
#include "ui/Device.h"
#include "ui/GradientLayer.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/LocalNotification.h"
#include "ui/NavigationController.h"
#include "ui/TableViewCell.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

std::string MyUtils::sha256HashFor(const std::string& text) {
    auto digest = ns::Crypto::sha256(text.c_str(), std::strlen(text.c_str()));
    std::string out;
    out.reserve(64);
    // Two digits per byte keep the length fixed: 10 becomes "0a", not "a", and 32 bytes give 64
    // characters.
    for (uint8_t byte : digest)
        out += ns::format("%02x", byte);
    return out;
}

namespace {

// Turns a key text into the fixed 32 bytes the cipher needs. The length is counted up to the first
// zero byte, so anything after it has no effect; a key of exactly 32 bytes still fits, as no
// terminator is stored.
std::optional<std::array<uint8_t, 32>> keyBuffer(const std::string& key) {
    size_t length = std::strlen(key.c_str());
    if (length > 32)
        return std::nullopt;
    // The braces zero the whole array. Without them the bytes after a short key would be
    // indeterminate, and decrypting could use a different key from encrypting.
    std::array<uint8_t, 32> buffer{};
    std::memcpy(buffer.data(), key.c_str(), length);
    return buffer;
}

// Both directions share this key buffer and initialisation vector, which is what lets one undo the
// other. Changing either makes data encrypted earlier unreadable.
std::optional<ns::Data> aes(ns::Crypto::Operation operation, const ns::Data& data, const std::string& key) {
    auto buffer = keyBuffer(key);
    if (!buffer)
        return std::nullopt;
    return ns::Crypto::aes256CBC(operation, *buffer, std::array<uint8_t, 16>{}, data);
}

// Each call builds its own formatter, so no pattern carries over from one text to the next.
std::string dateText(const ns::Date& date, const char* pattern) {
    ns::DateFormatter formatter;
    formatter.setDateFormat(pattern);
    return formatter.stringFromDate(date);
}

} // namespace

std::optional<ns::Data> MyUtils::AES256EncryptWithKey(const ns::Data& data, const std::string& key) {
    return aes(ns::Crypto::Encrypt, data, key);
}

std::optional<ns::Data> MyUtils::AES256DecryptWithKey(const ns::Data& data, const std::string& key) {
    return aes(ns::Crypto::Decrypt, data, key);
}

std::string MyUtils::stringFromTimeInterval(ns::TimeInterval seconds) {
    // The cast drops the fraction: 3725.9 becomes 3725, which gives 1 hour, 62 - 60 = 2 minutes
    // and 5 seconds, "01:02:05". Hours are not wrapped at 24, and from 100 on they simply take
    // more digits.
    long s = static_cast<long>(seconds);
    long hours = s / 3600;
    long minutes = s / 60 - hours * 60;
    return ns::format("%02ld:%02ld:%02ld", hours, minutes, s % 60);
}

std::string MyUtils::stringMinutesFromTimeInterval(ns::TimeInterval seconds) {
    long s = static_cast<long>(seconds);
    // 3725 seconds give "62:05", since the hours stay in the minutes.
    return ns::format("%02ld:%02ld", s / 60, s % 60);
}

std::string MyUtils::minutesHours(const ns::Date& date) {
    return dateText(date, "HH:mm");
}
std::string MyUtils::dayMinutesHours(const ns::Date& date) {
    return dateText(date, "dd MMM, HH:mm");
}
std::string MyUtils::dayLongMinutesHours(const ns::Date& date) {
    return dateText(date, "dd MMMM, HH:mm");
}

// Reads the leading hexadecimal digits as one number and takes the lowest three bytes as red,
// green and blue. "2b64b0" gives 43, 100 and 176, each divided by 255. Short texts are not
// expanded: "fff" is 0x000FFF, so red 0, green 15, blue 255. With eight digits the top byte is
// dropped and the colour stays opaque.
ui::Color MyUtils::colorFromHexString(const std::optional<std::string>& text) {
    const std::string s = text.value_or("");
    // Reading skips a "#" only when it is the very first character.
    size_t i = !s.empty() && s[0] == '#' ? 1 : 0;
    // The cast to unsigned char matters here and below: the character tests are undefined for
    // negative char values, which non-ASCII bytes can be.
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    // The prefix is skipped only when a hexadecimal digit follows. For a bare "0x" the loop reads
    // the "0", stops at the "x" and yields black.
    if (i + 2 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2])))
        i += 2;
    uint64_t value = 0;
    bool overflow = false;
    for (; i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); ++i) {
        int digit = std::isdigit(static_cast<unsigned char>(s[i]))
                        ? s[i] - '0'
                        : std::tolower(static_cast<unsigned char>(s[i])) - 'a' + 10;
        value = value * 16 + static_cast<uint64_t>(digit);
        // Holding the value at the 32-bit maximum keeps a long run of digits from wrapping round.
        // Once the limit is passed, the result is white whatever digits follow.
        if (value > 0xFFFFFFFFull) {
            overflow = true;
            value = 0xFFFFFFFFull;
        }
    }
    uint32_t rgb = overflow ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
    return ui::Color::colorWithRedGreenBlueAlpha(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                                 (rgb & 0xFF) / 255.0, 1.0);
}

namespace {
// An absent key gives an empty optional, while a present one gives a copy of its value, so the
// caller can tell the two apart.
std::optional<ns::Value> lookup(const ns::Dictionary& record, const std::string& key) {
    auto it = record.find(key);
    if (it == record.end())
        return std::nullopt;
    return it->second;
}
} // namespace

// This getter and the three after it do the same lookup. The kind in the name is neither checked
// nor converted, so the caller must test the value before using it as that kind.
std::optional<ns::Value> MyUtils::getJsonStringWithKey(const ns::Dictionary& record, const std::string& key) {
    return lookup(record, key);
}

std::optional<ns::Value> MyUtils::getJsonBooleanWithKey(const ns::Dictionary& record,
                                                        const std::string& key) {
    return lookup(record, key);
}

std::optional<ns::Value> MyUtils::getJsonNumberWithKey(const ns::Dictionary& record, const std::string& key) {
    return lookup(record, key);
}

std::optional<ns::Value> MyUtils::getJsonDateWithKey(const ns::Dictionary& record, const std::string& key) {
    return lookup(record, key);
}

bool MyUtils::isStringEmptyOrNull(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return true;
    // Only a four-byte text can be "null", so others skip the lower-casing; " null" with its space
    // has five bytes and counts as a real text.
    if (text->size() != 4)
        return false;
    std::string lower;
    for (char c : *text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "null";
}

// Images, image views, table cells, navigation bars, views, device orientation and
// local notifications (the interface helpers).

std::shared_ptr<ui::Image> MyUtils::resizeImageWithMaxDim(const std::shared_ptr<ui::Image>& image,
                                                          long maxDim) {
    if (!image)
        return nullptr;
    double w = image->size().width, h = image->size().height, max = double(maxDim);
    // Small images are returned as the same object and never enlarged.
    if (w <= max && h <= max)
        return image;
    // With maxDim 1000, 4000 × 3000 becomes 1000 × 750 and 3000 × 4000 becomes 750 × 1000; a
    // square takes the second branch and gets maxDim on both sides. The divisor is the longer
    // side, which is above maxDim here and so not zero for a maxDim of zero or more.
    ui::Size size = w > h ? ui::Size{max, h * max / w} : ui::Size{w * max / h, max};
    return image->resizedImageInterpolationQuality(size, ui::InterpolationQuality::High);
}

void MyUtils::setResizedImageViewWithImageWithDimensionWidthWithDimensionHeight(
    const std::shared_ptr<ui::ImageView>& imageView, const std::shared_ptr<ui::Image>& image, double width,
    double height) {
    if (!imageView)
        return;
    imageView->setImage(image);
    // The size test prevents a division by zero; without a usable image the view keeps the
    // transform it had. The factors are relative to the image's own size: 200 × 100 shown at 50 ×
    // 50 scales by 0.25 and 0.5.
    if (image && image->size().width > 0 && image->size().height > 0)
        imageView->setTransform(
            ui::AffineTransform::makeScale(width / image->size().width, height / image->size().height));
    imageView->setClipsToBounds(true);
}

void MyUtils::setRoundCellWithImageWithDimensionWithRadiusPerc(const std::shared_ptr<ui::TableViewCell>& cell,
                                                               const std::shared_ptr<ui::Image>& image,
                                                               double dimension, double radiusPerc) {
    if (!cell)
        return;
    const auto& imageView = cell->imageView();
    imageView->setImage(image);
    double w = image ? image->size().width : 0, h = image ? image->size().height : 0;
    if (w > 0 && h > 0)
        imageView->setTransform(ui::AffineTransform::makeScale(dimension / w, dimension / h));
    // The radius is in the layer's own units, before the transform shrinks it. For a 200 × 200
    // image, a radiusPerc of 0.5 gives 100, which at dimension 50 appears as 25, a full circle.
    // With no image the radius is 0.
    imageView->layer()->setCornerRadius(w * radiusPerc);
    imageView->setClipsToBounds(true);
}

void MyUtils::setBackgroundGradientToViewWithStartColorWithEndColor(const std::shared_ptr<ui::View>& view,
                                                                    const ui::Color& startColor,
                                                                    const ui::Color& endColor) {
    if (!view)
        return;
    auto gradient = ui::GradientLayer::layer();
    // The frame is a snapshot of the bounds at this moment, so call this once the view has its
    // final size. Each call inserts another layer and removes none.
    gradient->setFrame(view->bounds());
    gradient->setColors({startColor, endColor});
    view->layer()->insertSublayerAtIndex(gradient, 0);
}

void MyUtils::changeNavigationBarColorWithNav(const ui::Color& color,
                                              const std::shared_ptr<ui::NavigationController>& nav) {
    if (!nav)
        return;
    const std::string& version = ui::Device::currentDevice().systemVersion();
    // The major version is compared as a number, because as text "10" would sort before "7".
    // "10.3.1" gives 10, and a version without a dot is used whole.
    int major = std::atoi(version.substr(0, version.find('.')).c_str());
    const auto& bar = nav->navigationBar();
    if (major < 7) {
        bar->setTintColor(color);
    } else {
        bar->setBarTintColor(color);
        bar->setTranslucent(false);
    }
}

void MyUtils::fadeOutWithDuration(const std::shared_ptr<ui::View>& view, float duration) {
    if (!view)
        return;
    // Only changes made between begin and commit are animated, and the duration must be set before
    // the alpha.
    ui::View::beginAnimationsContext("fadeOut", nullptr);
    ui::View::setAnimationDuration(duration);
    view->setAlpha(0);
    ui::View::commitAnimations();
}

// Undoes what an earlier row may have left on a cell, since table views hand the same cell objects
// out again. Call it before filling the cell, as it wipes the texts and images.
void MyUtils::resetCell(const std::shared_ptr<ui::TableViewCell>& cell) {
    if (!cell)
        return;
    cell->textLabel()->setText("");
    cell->detailTextLabel()->setText("");
    cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
    cell->imageView()->setImage(nullptr);
    cell->setAccessoryView(nullptr);
    cell->setUserInteractionEnabled(true);
    cell->textLabel()->setTextColor(ui::Color::blackColor());
    cell->setEditing(false);
}

void MyUtils::deviceSetOrientation(long orientation) {
    long expected = orientation == 2 ? 2 : orientation == 3 ? 4 : orientation == 4 ? 3 : 1;
    auto& device = ui::Device::currentDevice();
    if (device.orientation() == expected)
        return;
    device.setValueForKey(ns::Value(int64_t(orientation)), "orientation");
}

void MyUtils::setLocalNotificationWithMinutesBeforeWithTitleWithMessage(const ns::Date& date, long minutes,
                                                                        const std::string& title,
                                                                        const std::string& message) {
    // A date of 10:00 with 15 minutes fires at 09:45; a negative count would fire after the date.
    ns::Date fire = date.dateByAddingTimeInterval(-double(minutes) * 60);
    if (fire < ns::Date())
        return;
    auto notification = std::make_shared<ui::LocalNotification>();
    notification->fireDate = fire;
    notification->alertTitle = title;
    notification->alertBody = message;
    notification->timeZone = ns::TimeZone::defaultTimeZone();
    ui::LocalNotification::scheduleLocalNotification(notification);
}
