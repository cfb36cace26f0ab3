#pragma once

#include <string>
#include <vector>

namespace ns {

// A language and region ("en_US_POSIX", "it_IT").
class Locale {
public:
    static Locale localeWithLocaleIdentifier(const std::string& identifier);
    // The locale set with setCurrentLocale, else the process environment's
    // (LC_ALL, LC_MESSAGES, LANG; "en_US_POSIX" for C/POSIX).
    static Locale currentLocale();
    static void setCurrentLocale(const Locale& locale);
    static void resetCurrentLocale();

    // The user's languages, most preferred first, as tags ("it-IT", "en"):
    // set with setPreferredLanguages, else LANGUAGE, else the current locale's.
    static std::vector<std::string> preferredLanguages();
    static void setPreferredLanguages(std::vector<std::string> languages);
    // Back to the languages of the environment.
    static void resetPreferredLanguages();

    const std::string& localeIdentifier() const { return identifier_; }
    // "it" of "it_IT".
    std::string languageCode() const;
    // "IT" of "it_IT"; "" when none.
    std::string countryCode() const;

    friend bool operator==(const Locale& a, const Locale& b) { return a.identifier_ == b.identifier_; }

private:
    explicit Locale(std::string identifier) : identifier_(std::move(identifier)) {}
    std::string identifier_;
};

} // namespace ns
