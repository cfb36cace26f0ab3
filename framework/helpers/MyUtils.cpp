#include "MyUtils.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include "foundation/Crypto.h"
#include "foundation/DateFormatter.h"
#include "foundation/Format.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>

std::string MyUtils::sha256HashFor(const std::string& text) {
    auto digest = ns::Crypto::sha256(text.c_str(), std::strlen(text.c_str()));
    std::string out;
    out.reserve(64);
    for (uint8_t byte : digest)
        out += ns::format("%02x", byte);
    return out;
}

namespace {

std::optional<std::array<uint8_t, 32>> keyBuffer(const std::string& key) {
    size_t length = std::strlen(key.c_str());
    if (length > 32)
        return std::nullopt;
    std::array<uint8_t, 32> buffer{};
    std::memcpy(buffer.data(), key.c_str(), length);
    return buffer;
}

std::optional<ns::Data> aes(ns::Crypto::Operation operation, const ns::Data& data, const std::string& key) {
    auto buffer = keyBuffer(key);
    if (!buffer)
        return std::nullopt;
    return ns::Crypto::aes256CBC(operation, *buffer, std::array<uint8_t, 16>{}, data);
}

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
    long s = static_cast<long>(seconds);
    long hours = s / 3600;
    long minutes = s / 60 - hours * 60;
    return ns::format("%02ld:%02ld:%02ld", hours, minutes, s % 60);
}

std::string MyUtils::stringMinutesFromTimeInterval(ns::TimeInterval seconds) {
    long s = static_cast<long>(seconds);
    return ns::format("%02ld:%02ld", s / 60, s % 60);
}

std::string MyUtils::minutesHours(const ns::Date& date) { return dateText(date, "HH:mm"); }
std::string MyUtils::dayMinutesHours(const ns::Date& date) { return dateText(date, "dd MMM, HH:mm"); }
std::string MyUtils::dayLongMinutesHours(const ns::Date& date) { return dateText(date, "dd MMMM, HH:mm"); }

ui::Color MyUtils::colorFromHexString(const std::optional<std::string>& text) {
    const std::string s = text.value_or("");
    // Reading skips a "#" only when it is the very first character.
    size_t i = !s.empty() && s[0] == '#' ? 1 : 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    if (i + 2 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2])))
        i += 2;
    uint64_t value = 0;
    bool overflow = false;
    for (; i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); ++i) {
        int digit = std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0'
                                                                   : std::tolower(static_cast<unsigned char>(s[i])) - 'a' + 10;
        value = value * 16 + static_cast<uint64_t>(digit);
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
std::optional<ns::Value> lookup(const ns::Dictionary& record, const std::string& key) {
    auto it = record.find(key);
    if (it == record.end())
        return std::nullopt;
    return it->second;
}
} // namespace

std::optional<ns::Value> MyUtils::getJsonStringWithKey(const ns::Dictionary& record, const std::string& key) {
    return lookup(record, key);
}

std::optional<ns::Value> MyUtils::getJsonBooleanWithKey(const ns::Dictionary& record, const std::string& key) {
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
    if (text->size() != 4)
        return false;
    std::string lower;
    for (char c : *text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "null";
}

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
