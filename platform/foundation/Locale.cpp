/*
 * Works out the user's locale and language list, and splits an identifier into its language and
 * country. An explicit setting wins over the environment variables, which are read again on each
 * call that needs them. Both settings live in function-local statics guarded by one mutex. That
 * mutex is not recursive, so code holding it must not call another function here that takes it.
 */
#include "foundation/Locale.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace ns {

namespace {

std::mutex& localeMutex() {
    static std::mutex m;
    return m;
}

std::optional<Locale>& explicitLocale() {
    static std::optional<Locale> locale;
    return locale;
}

std::optional<std::vector<std::string>>& explicitLanguages() {
    static std::optional<std::vector<std::string>> languages;
    return languages;
}

// "it_IT.UTF-8@euro" → "it_IT"; "" for C and POSIX.
std::string fromEnvironmentName(std::string name) {
    auto cut = name.find_first_of(".@");
    if (cut != std::string::npos)
        name.resize(cut);
    if (name == "C" || name == "POSIX")
        return "";
    return name;
}

std::string environmentLocale() {
    // The first variable that is set and not empty decides, even when it names C: with LC_ALL=C
    // and LANG=it_IT the result is "", and LANG is not consulted.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return fromEnvironmentName(value);
    }
    return "";
}

// Turns "it_IT" into "it-IT". The POSIX identifier is handled first, since replacing its
// separators would give "en-US-POSIX".
std::string toTag(std::string identifier) {
    if (identifier == "en_US_POSIX")
        return "en-US";
    for (char& c : identifier)
        if (c == '_')
            c = '-';
    return identifier;
}

} // namespace

Locale Locale::localeWithLocaleIdentifier(const std::string& identifier) {
    return Locale(identifier);
}

Locale Locale::currentLocale() {
    {
        std::lock_guard<std::mutex> lock(localeMutex());
        if (explicitLocale())
            return *explicitLocale();
    }
    std::string name = environmentLocale();
    return Locale(name.empty() ? "en_US_POSIX" : name);
}

void Locale::setCurrentLocale(const Locale& locale) {
    std::lock_guard<std::mutex> lock(localeMutex());
    explicitLocale() = locale;
}

void Locale::resetCurrentLocale() {
    std::lock_guard<std::mutex> lock(localeMutex());
    explicitLocale().reset();
}

void Locale::resetPreferredLanguages() {
    std::lock_guard<std::mutex> lock(localeMutex());
    explicitLanguages().reset();
}

std::vector<std::string> Locale::preferredLanguages() {
    {
        std::lock_guard<std::mutex> lock(localeMutex());
        if (explicitLanguages())
            return *explicitLanguages();
    }
    // The lock is released by now, because the fallback below calls currentLocale, which takes the
    // same mutex.
    std::vector<std::string> languages;
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string all = list;
        size_t start = 0;
        // For "it:en" the pieces start at 0 and 3, then start becomes 6, past the size of 5, and
        // the loop ends. Empty pieces and C or POSIX entries are skipped.
        while (start <= all.size()) {
            size_t end = all.find(':', start);
            if (end == std::string::npos)
                end = all.size();
            std::string one = fromEnvironmentName(all.substr(start, end - start));
            if (!one.empty())
                languages.push_back(toTag(one));
            start = end + 1;
        }
    }
    if (languages.empty())
        languages.push_back(toTag(currentLocale().localeIdentifier()));
    return languages;
}

void Locale::setPreferredLanguages(std::vector<std::string> languages) {
    std::lock_guard<std::mutex> lock(localeMutex());
    // An empty list still counts as set, so preferredLanguages then returns it rather than turning
    // to the environment.
    explicitLanguages() = std::move(languages);
}

std::string Locale::languageCode() const {
    return identifier_.substr(0, identifier_.find_first_of("_-"));
}

std::string Locale::countryCode() const {
    auto start = identifier_.find_first_of("_-");
    if (start == std::string::npos)
        return "";
    // For "it_IT@euro" start is 2 and end is 5, so the part is the two characters from 3, "IT".
    auto end = identifier_.find_first_of("_-@", start + 1);
    std::string part =
        identifier_.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    // A script subtag ("Hans") is no country.
    if (part.size() == 4 && (part[1] >= 'a' && part[1] <= 'z') && end != std::string::npos) {
        // For "zh_Hans_CN" the script ends at 7, so the country is read from 8 on, "CN".
        auto next = identifier_.find_first_of("_-@", end + 1);
        return identifier_.substr(end + 1, next == std::string::npos ? std::string::npos : next - end - 1);
    }
    return part;
}

} // namespace ns
