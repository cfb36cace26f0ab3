/*
 * Finds an application's resources and localised texts below one folder. File lookups try the top
 * folder and then the .lproj folders of the preferred language, the development region and Base;
 * text lookups go through the same languages. Strings tables and Info.json are read at first use
 * and kept in tables_ and info_ for the life of the Bundle, guarded by mutex_. The main bundle is
 * one shared instance with a mutex of its own, and StringsReader turns the text of a .strings file
 * into a map.
 */
#include "foundation/Bundle.h"

#include "foundation/Data.h"
#include "foundation/FileManager.h"
#include "foundation/Locale.h"
#include "foundation/Log.h"
#include "foundation/Sandbox.h"
#include "foundation/UTF8.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace ns {

namespace {

// A static inside a function is made on first use, so the main bundle can be asked for even while
// statics of other files are being set up.
std::mutex& mainMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<Bundle>& mainInstance() {
    static std::unique_ptr<Bundle> bundle;
    return bundle;
}

std::string defaultMainPath() {
    // An APP_BUNDLE that is set but empty counts as not set.
    if (const char* env = std::getenv("APP_BUNDLE"); env && *env)
        return env;
    std::error_code ignored;
    // On Linux this link names the running program, so the answer does not depend on the working
    // directory. For /opt/demo/bin/app the first folder tried is /opt/demo/bin/app.bundle.
    fs::path exe = fs::read_symlink("/proc/self/exe", ignored);
    fs::path folder = exe.parent_path();
    fs::path beside = folder / (exe.filename().string() + ".bundle");
    if (fs::is_directory(beside, ignored))
        return beside.string();
#ifdef INSTALLED_BUNDLES_FROM_PROGRAMS
    fs::path installed = folder / INSTALLED_BUNDLES_FROM_PROGRAMS / (exe.filename().string() + ".bundle");
    // lexically_normal folds ".." steps by text alone: /usr/bin/../share becomes /usr/share.
    if (fs::is_directory(installed, ignored))
        return installed.lexically_normal().string();
#endif
    return folder.string();
}

// Reader of the .strings syntax.
class StringsReader {
public:
    // Keeps a reference to the text, which must outlive the reader. A UTF-8 byte order mark is
    // stepped over, as token() would otherwise meet it where the first key should start.
    explicit StringsReader(const std::string& text) : s_(text) {
        if (s_.compare(0, 3, "\xEF\xBB\xBF") == 0)
            i_ = 3;
    }

    // Each pass of the loop reads one entry. The text may end only between entries, so a last
    // entry without its ';' makes the whole text malformed, and no partial table is given.
    std::optional<std::map<std::string, std::string>> read() {
        std::map<std::string, std::string> table;
        while (true) {
            if (!skipSpace())
                return std::nullopt;
            if (i_ >= s_.size())
                return table;
            auto key = token();
            if (!key || !skipSpace())
                return std::nullopt;
            std::string value;
            if (peek() == '=') {
                ++i_;
                if (!skipSpace())
                    return std::nullopt;
                auto v = token();
                if (!v || !skipSpace())
                    return std::nullopt;
                value = *v;
            } else {
                // "key"; alone maps the key to itself.
                value = *key;
            }
            if (peek() != ';')
                return std::nullopt;
            ++i_;
            // A key that occurs twice keeps its last value.
            table[*key] = value;
        }
    }

private:
    char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }

    // Skips white space and comments; false on an unterminated comment.
    bool skipSpace() {
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
                auto end = s_.find("*/", i_ + 2);
                if (end == std::string::npos)
                    return false;
                i_ = end + 2;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
                auto end = s_.find('\n', i_);
                i_ = end == std::string::npos ? s_.size() : end + 1;
            } else {
                break;
            }
        }
        return true;
    }

    std::optional<std::string> token() {
        if (peek() == '"')
            return quoted();
        // Unquoted words: letters, digits and a few marks.
        size_t start = i_;
        // The cast is needed because isalnum is undefined for negative values, which bytes above
        // 127 give where char is signed. A slash belongs to the word, so a comment after an
        // unquoted word needs white space before it.
        while (i_ < s_.size() &&
               (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' || s_[i_] == '.' ||
                s_[i_] == '-' || s_[i_] == '$' || s_[i_] == ':' || s_[i_] == '/'))
            ++i_;
        if (i_ == start)
            return std::nullopt;
        return s_.substr(start, i_ - start);
    }

    // Expects i_ on the opening quote. Line breaks between the quotes are kept as text; a text
    // that ends before the closing quote gives nothing.
    std::optional<std::string> quoted() {
        ++i_;
        std::string out;
        while (i_ < s_.size()) {
            char c = s_[i_++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size())
                return std::nullopt;
            char e = s_[i_++];
            switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                out += '\0';
                break;
            case 'U':
            case 'u': {
                uint32_t cp = 0;
                int digits = 0;
                while (digits < 4 && i_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[i_]))) {
                    cp = cp * 16 + static_cast<uint32_t>(std::stoi(std::string(1, s_[i_]), nullptr, 16));
                    ++i_;
                    ++digits;
                }
                if (digits == 0)
                    return std::nullopt;
                // A surrogate pair written as two escapes.
                if (cp >= 0xD800 && cp < 0xDC00 && i_ + 6 <= s_.size() && s_[i_] == '\\' &&
                    (s_[i_ + 1] == 'U' || s_[i_ + 1] == 'u')) {
                    uint32_t low =
                        static_cast<uint32_t>(std::strtoul(s_.substr(i_ + 2, 4).c_str(), nullptr, 16));
                    if (low >= 0xDC00 && low < 0xE000) {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        i_ += 6;
                    }
                }
                appendUTF8(out, cp);
                break;
            }
            default:
                // An escaped quote or backslash lands here, and an unknown escape yields its
                // character without the backslash.
                out += e;
                break;
            }
        }
        return std::nullopt;
    }

    const std::string& s_;
    size_t i_ = 0;
};

} // namespace

std::optional<std::map<std::string, std::string>> Bundle::parseStrings(const std::string& text) {
    return StringsReader(text).read();
}

Bundle& Bundle::mainBundle() {
    std::lock_guard<std::mutex> lock(mainMutex());
    auto& bundle = mainInstance();
    if (!bundle)
        bundle = std::make_unique<Bundle>(defaultMainPath());
    return *bundle;
}

// Replacing the instance destroys the former main bundle, so set the path before any code keeps a
// reference from mainBundle().
void Bundle::setMainBundlePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mainMutex());
    mainInstance() = std::make_unique<Bundle>(path);
}

std::shared_ptr<Bundle> Bundle::bundleWithPath(const std::string& path) {
    std::error_code ignored;
    if (!fs::is_directory(path, ignored))
        return nullptr;
    return std::make_shared<Bundle>(path);
}

Bundle::Bundle(std::string path) : path_(std::move(path)) {
    // "/srv/app//" becomes "/srv/app", while the root "/" stays as it is. The other methods add
    // their own slash after path_.
    while (path_.size() > 1 && path_.back() == '/')
        path_.pop_back();
}

std::vector<std::string> Bundle::localizations() const {
    std::vector<std::string> found;
    std::error_code code;
    // An error while opening or stepping through the folder ends the loop, so a missing folder
    // gives an empty list.
    for (fs::directory_iterator it(path_, code), end; !code && it != end; it.increment(code)) {
        auto name = it->path().filename().string();
        // "en.lproj" gives "en". A folder called just ".lproj" is left out, since its language
        // would be empty.
        if (it->is_directory() && name.size() > 6 && name.substr(name.size() - 6) == ".lproj")
            found.push_back(name.substr(0, name.size() - 6));
    }
    // The file system lists entries in no fixed order; sorting makes the answer repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

std::string Bundle::developmentLocalization() const {
    Value region = objectForInfoDictionaryKey("CFBundleDevelopmentRegion");
    return region.isString() && !region.asString().empty() ? region.asString() : "en";
}

std::string Bundle::preferredLocalization() const {
    auto available = localizations();
    auto has = [&](const std::string& l) {
        return std::find(available.begin(), available.end(), l) != available.end();
    };
    // One wanted language is tried in all its forms before the next one: with "pt_BR" and then
    // "en" wanted and folders for "pt" and "en", the answer is "pt". Names are compared with their
    // case.
    for (std::string tag : Locale::preferredLanguages()) {
        for (char& c : tag)
            if (c == '_')
                c = '-';
        // "pt-BR", then "pt_BR", then "pt".
        std::string underscored = tag;
        std::replace(underscored.begin(), underscored.end(), '-', '_');
        std::string language = tag.substr(0, tag.find('-'));
        for (const std::string& candidate : {tag, underscored, language})
            if (has(candidate))
                return candidate;
    }
    return developmentLocalization();
}

std::optional<std::string> Bundle::pathForResourceOfType(const std::string& name,
                                                         const std::string& ext) const {
    if (name.empty())
        return std::nullopt;
    // The extension may come with or without its dot: "icon" with "png" or ".png" gives
    // "icon.png".
    std::string file = ext.empty() ? name : name + (ext.front() == '.' ? ext : "." + ext);
    std::vector<std::string> folders = {path_, path_ + "/" + preferredLocalization() + ".lproj",
                                        path_ + "/" + developmentLocalization() + ".lproj",
                                        path_ + "/Base.lproj"};
    std::error_code ignored;
    // The order decides: a file at the top hides localised files of the same name, and Base is the
    // last resort.
    for (const auto& folder : folders) {
        fs::path candidate = fs::path(folder) / file;
        if (fs::exists(candidate, ignored))
            return candidate.string();
    }
    return std::nullopt;
}

// The pointer stays valid after the lock is released, because std::map does not move its nodes and
// entries are never removed or replaced. mutex_ is not recursive, so a caller must not hold it.
const std::map<std::string, std::string>* Bundle::table(const std::string& language,
                                                        const std::string& name) const {
    std::string path = path_ + "/" + language + ".lproj/" + name + ".strings";
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = tables_.find(path);
    if (it == tables_.end()) {
        std::optional<std::map<std::string, std::string>> parsed;
        if (auto data = Data::dataWithContentsOfFile(path, FileLimit::settings)) {
            parsed = parseStrings(data->toString());
            if (!parsed)
                Log("Strings table unreadable: %@", path);
        }
        // A table that is absent or malformed is stored as an empty optional, so it is neither
        // read nor logged again. A file added later is therefore not noticed by this Bundle.
        it = tables_.emplace(path, std::move(parsed)).first;
    }
    return it->second ? &*it->second : nullptr;
}

std::string Bundle::localizedStringForKeyValueTable(const std::string& key, const std::string& value,
                                                    const std::string& tableName) const {
    std::string name = tableName.empty() ? "Localizable" : tableName;
    // The languages are worked out before table() takes mutex_, which they need themselves to read
    // Info.json. If two of them are the same, the second look is served from tables_.
    for (const std::string& language :
         {preferredLocalization(), developmentLocalization(), std::string("Base")}) {
        if (const auto* t = table(language, name)) {
            auto it = t->find(key);
            // An entry whose text is empty still counts as found and ends the search.
            if (it != t->end())
                return it->second;
        }
    }
    return value.empty() ? key : value;
}

Value Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!info_) {
        // Set before the file is read, so a missing or unreadable Info.json leaves an empty
        // dictionary and is not tried again.
        info_ = Dictionary();
        if (auto data = Data::dataWithContentsOfFile(path_ + "/Info.json", FileLimit::settings)) {
            auto value = Value::fromJSON(data->toString());
            if (value && value->isDictionary())
                info_ = value->asDictionary();
            else
                Log("Info.json unreadable in %@", path_);
        }
    }
    auto it = info_->find(key);
    return it == info_->end() ? Value() : it->second;
}

} // namespace ns
