#pragma once

#include "foundation/Value.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ns {

// A folder of resources: files at its top, localised files in
// "<language>.lproj/" folders, texts in "<language>.lproj/<table>.strings"
// and properties in "Info.json".
class Bundle {
public:
    // The application's bundle: the folder set with setMainBundlePath, else
    // $APP_BUNDLE, else "<program folder>/<program name>.bundle" when it
    // exists (the build tree), else the installed tree's
    // "<program folder>/../share/<project>/<program name>.bundle" when it
    // exists, else the program's folder.
    static Bundle& mainBundle();
    static void setMainBundlePath(const std::string& path);
    // Nothing when the folder does not exist.
    static std::shared_ptr<Bundle> bundleWithPath(const std::string& path);

    explicit Bundle(std::string path);

    const std::string& bundlePath() const { return path_; }
    const std::string& resourcePath() const { return path_; }

    // The first of the bundle folder, then the preferred localisation's
    // folder, then the development region's that holds "name.ext" (ext may
    // be empty when the name has it).
    std::optional<std::string> pathForResourceOfType(const std::string& name, const std::string& ext) const;

    // The text of the key in the table ("Localizable" when empty) of the
    // preferred localisation (then the development region's); when missing,
    // value if not empty, else the key.
    std::string localizedStringForKeyValueTable(const std::string& key, const std::string& value,
                                                const std::string& table) const;

    // A property of Info.json; null when absent.
    ns::Value objectForInfoDictionaryKey(const std::string& key) const;

    // Languages the bundle has folders for ("en", "it", "Base").
    std::vector<std::string> localizations() const;
    // The localisation that best fits ns::Locale::preferredLanguages(); the
    // development region (Info.json "CFBundleDevelopmentRegion", else "en")
    // when none fits.
    std::string preferredLocalization() const;
    std::string developmentLocalization() const;

    // Reads the "key" = "value"; format of .strings files (comments,
    // escapes); nothing when the text is malformed.
    static std::optional<std::map<std::string, std::string>> parseStrings(const std::string& text);

private:
    const std::map<std::string, std::string>* table(const std::string& language,
                                                    const std::string& table) const;

    std::string path_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::optional<std::map<std::string, std::string>>> tables_;
    mutable std::optional<ns::Dictionary> info_;
};

} // namespace ns
