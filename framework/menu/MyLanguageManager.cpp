/*
 * Answers questions about the menu language from one constant table, and keeps the user's choice
 * in the user defaults. Lookups by identifier go through find() and give an empty text when
 * nothing matches. The list of identifiers is a copy in table order, filled by initialize(), which
 * instance() runs on creation.
 */
#include "MyLanguageManager.h"

#include "foundation/SharedInstance.h"

#include "foundation/Bundle.h"
#include "foundation/Locale.h"
#include "foundation/UserDefaults.h"

#include <algorithm>

namespace {

const std::string menuLanguageKey = "KEY_MENU_LANGUAGE";

// The identifier is the value stored and passed around, nameKey is looked up in the bundle at each
// request, and prefix is compared with the device's language code.
struct Language {
    const char* identifier;
    const char* nameKey;
    const char* menuIcon;
    const char* icon;
    const char* prefix;
};

// The order is the order of getAllLanguageIDs() and of the indexes. ENGLISH stays first so that
// the fallback index 0 agrees with the fallback identifier. Renaming an identifier would leave
// already stored choices without a row.
const Language languages[] = {
    {"ENGLISH", "strlocLanguageEnglish", "language_menu_icon_english.png", "language_icon_english.png", "en"},
    {"ITALIAN", "strlocLanguageItalian", "language_menu_icon_italian.png", "language_icon_italian.png", "it"},
    {"FRENCH", "strlocLanguageFrench", "language_menu_icon_french.png", "language_icon_french.png", "fr"},
    {"GERMAN", "strlocLanguageGerman", "language_menu_icon_german.png", "language_icon_german.png", "de"},
    {"SPANISH", "strlocLanguageSpanish", "language_menu_icon_spanish.png", "language_icon_spanish.png", "es"},
};

// The match is exact, so "english" finds nothing. The pointer leads into the static table and
// stays valid.
const Language* find(const std::string& identifier) {
    for (const auto& language : languages)
        if (identifier == language.identifier)
            return &language;
    return nullptr;
}

} // namespace

std::shared_ptr<MyLanguageManager> MyLanguageManager::instance() {
    return ns::SharedInstance<MyLanguageManager>::shared().get([] {
        auto manager = std::make_shared<MyLanguageManager>();
        manager->initialize();
        return manager;
    });
}

void MyLanguageManager::resetInstance() {
    ns::SharedInstance<MyLanguageManager>::shared().reset();
}

void MyLanguageManager::initialize() {
    // Emptied first so that a second call does not list the languages twice.
    _allLanguages.clear();
    for (const auto& language : languages)
        _allLanguages.emplace_back(language.identifier);
}

std::string MyLanguageManager::getLocalizedString(const std::string& languageID) const {
    const Language* language = find(languageID);
    return language ? ns::Bundle::mainBundle().localizedStringForKeyValueTable(language->nameKey, "", "")
                    : "";
}

std::string MyLanguageManager::getMenuIcon(const std::string& languageID) const {
    const Language* language = find(languageID);
    return language ? language->menuIcon : "";
}

std::string MyLanguageManager::getIcon(const std::string& languageID) const {
    const Language* language = find(languageID);
    return language ? language->icon : "";
}

long MyLanguageManager::getLanguageIndex(const std::optional<std::string>& languageID) const {
    if (!languageID)
        return 0;
    auto it = std::find(_allLanguages.begin(), _allLanguages.end(), *languageID);
    // "GERMAN" gives 3. A result of 0 means either ENGLISH or no match, so it cannot serve as a
    // test for a known language.
    return it == _allLanguages.end() ? 0 : static_cast<long>(it - _allLanguages.begin());
}

std::string MyLanguageManager::setDefaultMenuLanguage() const {
    auto preferred = ns::Locale::preferredLanguages();
    if (preferred.empty())
        return "ENGLISH";
    std::string first = preferred.front();
    // "it-IT" is cut at the hyphen to "it" and selects ITALIAN. Without a hyphen find() returns
    // npos and the whole text is kept. "pt-BR" gives "pt", which has no row, so the answer is
    // ENGLISH.
    std::string prefix = first.substr(0, first.find('-'));
    for (const auto& language : languages)
        if (prefix == language.prefix)
            return language.identifier;
    return "ENGLISH";
}

std::string MyLanguageManager::getMenuLanguage() const {
    if (auto stored = ns::UserDefaults::standardUserDefaults().stringForKey(menuLanguageKey))
        return *stored;
    // Worked out anew at each call, so the answer follows the device's settings until a choice is
    // stored.
    return setDefaultMenuLanguage();
}

void MyLanguageManager::changeMenuLanguage(const std::optional<std::string>& languageID) {
    // Only one of the five identifiers is kept, so the stored value always names a language.
    if (!languageID || !find(*languageID))
        return;
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setObjectForKey(*languageID, menuLanguageKey);
    defaults.synchronize();
}
