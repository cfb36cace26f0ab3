#include "foundation/StringSearch.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace ns {

std::string caseFoldedForSearch(std::string_view text) {
    // Plain ASCII is already composed, and folds to its small letters.
    bool ascii = true;
    for (char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        return out;
    }
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status)) {
        icu::UnicodeString composed = nfc->normalize(s, status);
        if (U_SUCCESS(status))
            s = composed;
    }
    std::string out;
    s.foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(out);
    return out;
}

bool stringContainsStringCaseInsensitive(std::string_view text, std::string_view part) {
    if (part.empty())
        return false;
    return caseFoldedForSearch(text).find(caseFoldedForSearch(part)) != std::string::npos;
}

} // namespace ns
