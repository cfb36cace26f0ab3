/*
 * Turns texts into composed, case-folded UTF-8, after which a search is a plain substring search
 * on bytes. Pure ASCII is folded in place; anything else goes through ICU as a whole.
 */
#include "foundation/StringSearch.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace ns {

void appendCaseFoldedForSearch(std::string& out, std::string_view text) {
    // Plain ASCII is already composed, and folds to its small letters.
    size_t at = out.size();
    out.resize(at + text.size());
    size_t i = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80)
            break;
        out[at + i] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    if (i == text.size())
        return;
    // Drops the letters written so far but keeps what the caller had in out. The text restarts
    // from its beginning because an ASCII letter can combine with what follows: "e" and U+0301
    // compose to "é".
    out.resize(at);
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    // Normalizes unless the quick check is sure the text is composed. If ICU reports an error, the
    // text is folded as it stands.
    if (U_SUCCESS(status) && nfc->quickCheck(s, status) != UNORM_YES && U_SUCCESS(status)) {
        icu::UnicodeString composed = nfc->normalize(s, status);
        if (U_SUCCESS(status))
            s = composed;
    }
    s.foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(out);
}

std::string caseFoldedForSearch(std::string_view text) {
    std::string out;
    appendCaseFoldedForSearch(out, text);
    return out;
}

bool stringContainsStringCaseInsensitive(std::string_view text, std::string_view part) {
    if (part.empty())
        return false;
    return caseFoldedForSearch(text).find(caseFoldedForSearch(part)) != std::string::npos;
}

} // namespace ns
