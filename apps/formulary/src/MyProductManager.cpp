/*
 * Builds web addresses and display names from product and area records, and tests whether an
 * address can be used. A product's file goes through completeUrl: a field that is already a full
 * address is only trimmed and encoded, while any other is joined by joinAddress to a folder from
 * the stored constants. hasRcp tests the finished address, the same one getCompletePdfUrl returns,
 * whereas hasListino tests the area's field as stored. The manager keeps no data of its own and
 * looks areas and constants up in MyDataManager when asked.
 */
#include "MyProductManager.h"

#include "MyArea.h"
#include "MyConstants.h"
#include "MyDataManager.h"
#include "MyProduct.h"
#include "MyUtils.h"

#include "ui/Utf16.h"

#include <cctype>
#include <string_view>

namespace {

// The prefix must be given in lower case, since only the text is folded. The cast matters: tolower
// is undefined for a negative char, which a non-ASCII byte can be.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Returns a view into the caller's characters, so it must not outlive them. Text made of blanks
// alone ends up empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// What an address holds as written: the unreserved and reserved characters
// and an escape "%XX". Everything else (blanks, controls, non-ASCII bytes, a
// "%" without two hex digits, and " < > \ ^ ` { | }) is percent-encoded.
std::string encodeForAddress(std::string_view text) {
    static const std::string_view kept = "-._~:/?#[]@!$&'()*+,;=";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // Only the "%" needs this test; the two hex digits after it pass as alphanumerics on their
        // own turns. So "%41" stays as it is, while "5% x" becomes "5%25%20x".
        bool escape = c == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2]);
        // The 0x80 limit keeps non-ASCII bytes away from isalnum, whose answer for them depends on
        // the locale.
        if ((c < 0x80 && std::isalnum(c)) || (c != 0 && kept.find(char(c)) != std::string_view::npos) ||
            escape) {
            out += char(c);
        } else {
            static const char digits[] = "0123456789ABCDEF";
            out += '%';
            // High four bits, then low four: byte 0xC3 gives 12 and 3, hence "%C3".
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// Whether a path segment stands for "." or ".." (also written with "%2E").
bool isDotSegment(std::string_view segment) {
    std::string plain;
    for (size_t i = 0; i < segment.size(); ++i) {
        // ".%2e" is read as ".." and counts as a dot segment, while "a.%2e" is read as "a.." and
        // does not.
        if (segment[i] == '%' && i + 2 < segment.size() && segment[i + 1] == '2' &&
            (segment[i + 2] == 'e' || segment[i + 2] == 'E')) {
            plain += '.';
            i += 2;
        } else {
            plain += segment[i];
        }
    }
    return plain == "." || plain == "..";
}

// The relative path encoded for an address; nothing when one of its
// segments is "." or "..".
std::optional<std::string> encodePath(std::string_view path) {
    size_t start = 0;
    while (true) {
        size_t end = path.find('/', start);
        // After a closing "/" start equals the path's size, which substr accepts; the empty last
        // segment passes.
        if (isDotSegment(path.substr(start, end == std::string_view::npos ? end : end - start)))
            return std::nullopt;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // The path can be encoded in one go because "/" is among the characters kept.
    return encodeForAddress(path);
}

} // namespace

std::shared_ptr<MyProductManager> MyProductManager::instance() {
    static const std::shared_ptr<MyProductManager> shared = [] {
        // The constructor is private and out of make_shared's reach, hence the plain new. The
        // static's initialiser runs only once.
        std::shared_ptr<MyProductManager> manager(new MyProductManager());
        manager->initialize();
        return manager;
    }();
    return shared;
}

void MyProductManager::initialize() {}

std::string MyProductManager::getAreaName(const std::string& code) {
    auto area = MyDataManager::instance()->getAreaByCode(code);
    return area ? area->name().value_or(std::string()) : std::string();
}

std::string MyProductManager::getCompleteImageUrl(const std::shared_ptr<MyProduct>& product) {
    if (!product)
        return std::string();
    return completeUrl(product->imageUrl(), product->category(), "MEDIA_IMAGE_FOLDER_PATH");
}

std::string MyProductManager::getCompletePdfUrl(const std::shared_ptr<MyProduct>& product) {
    if (!product)
        return std::string();
    return completeUrl(product->rcpUrl(), product->category(), "MEDIA_RCP_FOLDER_PATH");
}

std::string MyProductManager::getProductFullName(const std::shared_ptr<MyProduct>& product) {
    if (!product)
        return std::string();
    return product->name().value_or(std::string()) + " " + product->nameDetails().value_or(std::string());
}

std::string MyProductManager::getAreaListinoUrl(const std::string& code) {
    auto area = MyDataManager::instance()->getAreaByCode(code);
    return area ? area->listinoUrl().value_or(std::string()) : std::string();
}

bool MyProductManager::hasRcp(const std::shared_ptr<MyProduct>& product) {
    // The empty test cannot be left to the address test: an empty rcpUrl would still give folder,
    // category and "/", which can pass as usable.
    return product && !MyUtils::isStringEmptyOrNull(product->rcpUrl()) &&
           isUsableAddress(getCompletePdfUrl(product));
}

bool MyProductManager::hasListino(const std::shared_ptr<MyArea>& area) {
    // Tested without trimming, so a blank at either end makes the address unusable.
    return area && !MyUtils::isStringEmptyOrNull(area->listinoUrl()) &&
           isUsableAddress(area->listinoUrl().value_or(std::string()));
}

bool MyProductManager::isFullAddress(const std::string& text) {
    std::string_view field = trimmed(text);
    // Looser than isUsableAddress, as "//" is not asked for: "http:x" counts as full, and so is
    // not joined to a folder, yet is not usable.
    return startsWithNoCase(field, "http:") || startsWithNoCase(field, "https:");
}

bool MyProductManager::isUsableAddress(const std::string& text) {
    size_t afterScheme;
    if (startsWithNoCase(text, "http://"))
        afterScheme = 7;
    else if (startsWithNoCase(text, "https://"))
        afterScheme = 8;
    else
        return false;
    for (char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return false;
    size_t hostEnd = text.find_first_of("/?#", afterScheme);
    return (hostEnd == std::string::npos ? text.size() : hostEnd) > afterScheme;
}

std::string MyProductManager::joinAddress(const std::string& folder, const std::string& category,
                                          const std::string& file) {
    // Lower-cased before encoding, because afterwards a non-ASCII letter would already be escapes
    // and could not be folded.
    auto encodedCategory = encodePath(ui::lowercaseString(category));
    auto encodedFile = encodePath(file);
    if (!encodedCategory || !encodedFile)
        return std::string();
    return folder + *encodedCategory + "/" + *encodedFile;
}

std::string MyProductManager::completeUrl(const std::optional<std::string>& file,
                                          const std::optional<std::string>& category,
                                          const std::string& folderKey) {
    if (file && isFullAddress(*file))
        return encodeForAddress(trimmed(*file));
    auto folder = MyDataManager::instance()->getConstants(folderKey);
    if (!folder)
        return std::string();
    return joinAddress(folder->valueString().value_or(std::string()), category.value_or(std::string()),
                       file.value_or(std::string()));
}
