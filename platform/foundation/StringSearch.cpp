#include "foundation/StringSearch.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace ns {

namespace {

// The text composed (NFC) and case-folded, so that equal letters compare equal.
icu::UnicodeString unicodeText(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
}

icu::UnicodeString foldedText(std::string_view text) {
    icu::UnicodeString s = unicodeText(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status)) {
        icu::UnicodeString composed = nfc->normalize(s, status);
        if (U_SUCCESS(status))
            s = composed;
    }
    return s.foldCase(U_FOLD_CASE_DEFAULT);
}

} // namespace

bool stringContainsStringCaseInsensitive(std::string_view text, std::string_view part) {
    if (part.empty())
        return false;
    return foldedText(text).indexOf(foldedText(part)) >= 0;
}

} // namespace ns
