/*
 * Opens the one store a coordinator holds. A request is checked for type, configuration, model and
 * an earlier store, then its URL is turned into a file path, and only then is the file opened. The
 * first check that fails reports its error and answers null, leaving the store list as it was.
 */
#include "store/PersistentStoreCoordinator.h"

#include "store/ManagedObjectModel.h"
#include "store/PersistentStore.h"
#include "store/StoreError.h"

#include <optional>

namespace cd {

namespace {

// Answers -1 for a character that is no hex digit, by which the decoder tells an escape from a
// plain percent sign.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The file path of a file URL (percent escapes decoded), or the text itself
// when it is not a URL; nothing for a URL of another scheme or host.
std::optional<std::string> pathOfFileURL(const std::string& url) {
    const std::string scheme = "file://";
    // Text without "://" is taken as it stands, so a "%20" in a plain path is not decoded.
    if (url.rfind(scheme, 0) != 0)
        return url.find("://") == std::string::npos ? std::optional<std::string>(url) : std::nullopt;
    std::string rest = url.substr(scheme.size());
    // Cutting 9 of the 10 matched characters keeps the slash: "localhost/tmp/a" becomes "/tmp/a".
    if (rest.rfind("localhost/", 0) == 0)
        rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/')
        return std::nullopt;
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        // "%41" becomes 4 * 16 + 1 = 65, the letter "A"; an escape that is cut short or malformed
        // is copied unchanged.
        if (rest[i] == '%' && i + 2 < rest.size() && hexDigit(rest[i + 1]) >= 0 &&
            hexDigit(rest[i + 2]) >= 0) {
            path += static_cast<char>(hexDigit(rest[i + 1]) * 16 + hexDigit(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    // An escape "%00" decodes to a NUL, where a C string would end and so name another file.
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}

bool optionIsSet(const ns::Dictionary& options, const char* key) {
    auto found = options.find(key);
    if (found == options.end())
        return false;
    // A value that is not a number counts as not set, whatever it holds.
    return found->second.isNumber() && found->second.asBool();
}

} // namespace

PersistentStoreCoordinator::PersistentStoreCoordinator(std::shared_ptr<ManagedObjectModel> model)
    : model_(std::move(model)) {}

PersistentStoreCoordinator::~PersistentStoreCoordinator() = default;

std::shared_ptr<PersistentStore>
PersistentStoreCoordinator::addPersistentStoreWithTypeConfigurationURLOptionsError(
    const std::string& storeType, const std::string& configuration, const std::string& storeURL,
    const ns::Dictionary& options, std::shared_ptr<ns::Error>* error) {
    if (storeType != SQLiteStoreType) {
        StoreError::fail(error, StoreError::InvalidType, "Unknown store type \"" + storeType + "\".");
        return nullptr;
    }
    if (!configuration.empty()) {
        StoreError::fail(error, StoreError::CoreData, "Unknown configuration \"" + configuration + "\".");
        return nullptr;
    }
    if (!model_) {
        StoreError::fail(error, StoreError::CoreData, "The store cannot be opened without a data model.");
        return nullptr;
    }
    if (!stores_.empty()) {
        StoreError::fail(error, StoreError::CoreData, "The coordinator already has a store.");
        return nullptr;
    }
    auto path = pathOfFileURL(storeURL);
    // An empty storeURL comes through pathOfFileURL as a plain path and is refused here.
    if (!path || path->empty()) {
        StoreError::fail(error, StoreError::InvalidType, "\"" + storeURL + "\" is not a file URL.");
        return nullptr;
    }
    bool migrate = optionIsSet(options, MigratePersistentStoresAutomaticallyOption) &&
                   optionIsSet(options, InferMappingModelAutomaticallyOption);
    auto store = PersistentStore::openSQLiteStore(*path, model_, migrate, error);
    // Only an opened store is kept, so after a failed open the same coordinator can be asked
    // again.
    if (store)
        stores_.push_back(store);
    return store;
}

} // namespace cd
