#pragma once

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/Value.h"
#include "ui/Color.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class TableViewCell;
}

// The framework's shared helpers (class operations only).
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
    static std::optional<ns::Value> getJsonStringWithKey(const ns::Dictionary& record, const std::string& key);
    static std::optional<ns::Value> getJsonBooleanWithKey(const ns::Dictionary& record, const std::string& key);
    static std::optional<ns::Value> getJsonNumberWithKey(const ns::Dictionary& record, const std::string& key);
    static std::optional<ns::Value> getJsonDateWithKey(const ns::Dictionary& record, const std::string& key);

    // Text test: YES for no text, "" or any case of "null" (no trimming).
    static bool isStringEmptyOrNull(const std::optional<std::string>& text);

    // Images, image views, table cells, navigation bars, views, device
    // orientation and local notifications.

    // Clears a reused cell: texts empty, no accessory mark, image or view,
    // interaction on, black main text, not editing.
    static void resetCell(const std::shared_ptr<ui::TableViewCell>& cell);
};
