/*
 * Fetches localised texts by key and rewrites them by plain character scans, so a text is never
 * handed to a formatter. A caller usually fetches first, then fills the integers or converts the
 * line breaks.
 */
#include "MyLocalizedText.h"

#include "foundation/Bundle.h"

namespace MyLocalizedText {

std::string withIntegers(const std::string& text, const std::vector<long>& values) {
    std::string out;
    size_t used = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        size_t j = i + 1;
        // "%d of %ld, 100%%" with 3 and 10 gives "3 of 10, 100%".
        if (j < text.size() && text[j] == '%') {
            out.push_back('%');
            i = j;
            continue;
        }
        if (j < text.size() && text[j] == 'l')
            ++j;
        // The original text is returned, not the partly built one, so places already filled are
        // dropped too. A lone "%" at the end also lands here, while surplus values are ignored.
        if (j >= text.size() || (text[j] != 'd' && text[j] != 'i') || used >= values.size())
            return text;
        out += std::to_string(values[used++]);
        i = j;
    }
    return out;
}

std::string withLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // With two backslashes before the "n", the first is kept and the second forms the line
        // break.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string localized(const std::string& key) {
    return ns::Bundle::mainBundle().localizedStringForKeyValueTable(key, "", "");
}

std::string localizedOrEmpty(const std::string& key) {
    std::string text = localized(key);
    // A text spelled exactly like its key counts as missing.
    return text == key ? std::string() : text;
}

} // namespace MyLocalizedText
