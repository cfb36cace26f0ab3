#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The menu language among five, with a display name and two icon files for
// each, kept in the user defaults under "KEY_MENU_LANGUAGE".
class MyLanguageManager {
public:
    static std::shared_ptr<MyLanguageManager> instance();
    // For tests: the next instance() makes a fresh one, as in a new process.
    static void resetInstance();

    void initialize();
    // "ENGLISH", "ITALIAN", "FRENCH", "GERMAN", "SPANISH".
    const std::vector<std::string>& getAllLanguageIDs() const { return _allLanguages; }
    // The display name, menu icon and icon of a language; "" for any other text.
    std::string getLocalizedString(const std::string& languageID) const;
    std::string getMenuIcon(const std::string& languageID) const;
    std::string getIcon(const std::string& languageID) const;
    // The language's position; 0 (ENGLISH) for any other text.
    long getLanguageIndex(const std::optional<std::string>& languageID) const;
    // The language that fits the device's first preferred language; stores nothing.
    std::string setDefaultMenuLanguage() const;
    // The stored language, else the device's.
    std::string getMenuLanguage() const;
    // Stores one of the five identifiers; nothing for an absent argument or any other text.
    void changeMenuLanguage(const std::optional<std::string>& languageID);

private:
    std::vector<std::string> _allLanguages;
};
