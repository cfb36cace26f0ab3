/*
 * Stores each password item as one sealed file whose name is worked out from the query, so finding
 * an item needs no index. The Item calls check their dictionaries first, then do the file work
 * under one process-wide mutex. Reading goes through open and writing through seal; both get the
 * key through sealingKey, which reads it from disk each time. These helpers take no lock and count
 * on the caller holding it. errno carries the difference between a missing file and a refused one
 * from readFile to open.
 */
#include "security/Keychain.h"

#include "foundation/Crypto.h"
#include "foundation/Data.h"
#include "foundation/Log.h"
#include "foundation/Sandbox.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace sec {

namespace {

// Sealed item file: this mark, then nonce + cipher text + tag. The file's own
// name is the associated data, so an item moved to another name does not open.
const std::string itemMark = "KCH1";

// Not recursive: code that holds it must not call a function here that locks it again.
std::mutex& keychainMutex() {
    static std::mutex m;
    return m;
}

std::optional<std::string>& explicitKeyDirectory() {
    static std::optional<std::string> path;
    return path;
}

std::string digestName(const std::string& text) {
    auto digest = ns::Crypto::sha256(text.data(), text.size());
    return ns::hexString(digest.data(), digest.size());
}

// A private folder: made 0700 if missing, and set back to 0700 if it is not.
bool privateFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (::chmod(path.c_str(), 0700) != 0)
        return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The file's bytes when it is a regular file of at most `limit` bytes. A missing file leaves
// errno at ENOENT; any other refusal is logged with the file's name.
bool readFile(const std::string& path, size_t limit, std::string& out) {
    std::string refusal;
    auto data = ns::Data::dataWithContentsOfFile(path, limit, &refusal);
    if (!data) {
        struct stat info {};
        // lstat does not follow links, so a dangling link counts as present and is refused, not
        // taken for a missing file.
        if (::lstat(path.c_str(), &info) == 0 || errno != ENOENT) {
            ns::Log("Keychain: %@ not read: %@", path, refusal);
            // Set after logging, which could overwrite errno; open turns EIO into StatusIO and
            // ENOENT into StatusItemNotFound.
            errno = EIO;
        }
        return false;
    }
    out = data->toString();
    return true;
}

std::string itemsFolder() {
    return ns::Sandbox::libraryPath() + "/Keychains";
}

// The sandbox's sealing key, made on first use.
std::optional<ns::Crypto::Key256> sealingKey() {
    std::string folder = keyDirectory();
    if (!privateFolder(folder)) {
        ns::Log("Keychain: the key folder %@ cannot be made private (0700); no item can be read or "
                "saved until it can",
                folder);
        return std::nullopt;
    }
    // The name depends on the sandbox's absolute path. A sandbox moved elsewhere looks for another
    // key file, gets a fresh key, and its old items then answer StatusDecode.
    std::string path =
        folder + "/" + digestName(std::filesystem::absolute(ns::Sandbox::home()).string()) + ".key";
    std::string bytes;
    ns::Crypto::Key256 key{};
    // A key file that is there but unusable is kept, or every item sealed under it would be
    // lost; the line says which file it is and what the user can do.
    auto unusable = [&path](const char* why) {
        ns::Log("Keychain: the key file %@ %@; it is kept, and no item can be read or saved until "
                "it is restored (or removed, which loses the items sealed under it)",
                path, why);
        return std::nullopt;
    };
    if (readFile(path, ns::FileLimit::keychainKey, bytes)) {
        if (bytes.size() != key.size())
            return unusable("is damaged (not a 32-byte key)");
        std::copy(bytes.begin(), bytes.end(), key.begin());
        return key;
    }
    // Only a missing key is made anew.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 || errno != ENOENT)
        return unusable("cannot be read");
    auto fresh = ns::Crypto::randomBytes(key.size());
    // The key is returned only once it is on disk; otherwise an item could be sealed under a key
    // that the next call cannot find.
    if (!fresh || !fresh->writeToPrivateFileAtomically(path)) {
        ns::Log("Keychain: the key file %@ cannot be written; no item can be saved until it can", path);
        return std::nullopt;
    }
    std::copy(fresh->bytes(), fresh->bytes() + key.size(), key.begin());
    return key;
}

struct ItemName {
    std::string service;
    std::string account;
    std::string file; // digest of class, service and account: the name shows neither
};

// StatusParam unless the query names a generic password with text service and account.
OSStatus itemName(const ns::Dictionary& query, ItemName& name) {
    auto cls = query.find(Class);
    if (cls == query.end() || !cls->second.isString() || cls->second.asString() != ClassGenericPassword)
        return StatusParam;
    // A missing attribute leaves its field empty, so leaving out the service names the same item
    // as giving "".
    for (auto [key, out] : {std::pair{&AttrService, &name.service}, std::pair{&AttrAccount, &name.account}}) {
        auto it = query.find(*key);
        if (it == query.end())
            continue;
        if (!it->second.isString())
            return StatusParam;
        *out = it->second.asString();
    }
    // The NUL separators keep the parts apart: service "ab" with account "c" gives another digest
    // than "a" with "bc". Any change to this string renames the files, and stored items would no
    // longer be found.
    std::string identity = ClassGenericPassword + '\0' + name.service + '\0' + name.account;
    name.file = digestName(identity) + ".item";
    return StatusSuccess;
}

// Writes the item whether or not one is there; ItemAdd and ItemUpdate call exists first, under the
// same lock, to decide whether that is allowed.
OSStatus seal(const ItemName& name, const ns::Data& secret) {
    std::string folder = itemsFolder();
    if (!privateFolder(folder))
        return StatusIO;
    auto key = sealingKey();
    if (!key)
        return StatusIO;
    ns::Dictionary contents{
        {AttrService, name.service}, {AttrAccount, name.account}, {ValueData, secret.base64EncodedString()}};
    auto sealed = ns::Crypto::aes256GCMSeal(*key, ns::Data::fromString(ns::Value(contents).toJSON()),
                                            ns::Data::fromString(name.file));
    if (!sealed)
        return StatusIO;
    return ns::Data::fromString(itemMark + sealed->toString())
                   .writeToPrivateFileAtomically(folder + "/" + name.file)
               ? StatusSuccess
               : StatusIO;
}

// Leaves secret untouched unless it returns StatusSuccess. The file is read and its mark checked
// before the key is fetched, so looking for a missing item does not create a key.
OSStatus open(const ItemName& name, ns::Data& secret) {
    std::string bytes;
    std::string path = itemsFolder() + "/" + name.file;
    if (!readFile(path, ns::FileLimit::keychainItem, bytes))
        return errno == ENOENT ? StatusItemNotFound : StatusIO;
    // compare clamps to the file's length, so an empty file or one shorter than the four-byte mark
    // is unequal and gives StatusDecode.
    if (bytes.compare(0, itemMark.size(), itemMark) != 0)
        return StatusDecode;
    // If the key file is gone, this makes a new one, and the item then fails to open with
    // StatusDecode, not StatusIO.
    auto key = sealingKey();
    if (!key)
        return StatusIO;
    auto plain = ns::Crypto::aes256GCMOpen(*key, ns::Data::fromString(bytes.substr(itemMark.size())),
                                           ns::Data::fromString(name.file));
    if (!plain)
        return StatusDecode;
    auto contents = ns::Value::fromJSON(plain->toString(), nullptr);
    if (!contents || !(*contents)[ValueData].isString())
        return StatusDecode;
    auto data = ns::Data::dataWithBase64EncodedString((*contents)[ValueData].asString());
    if (!data)
        return StatusDecode;
    secret = *data;
    return StatusSuccess;
}

// Looks at the name alone, so an item that no longer opens still counts: ItemAdd answers
// StatusDuplicateItem for it and ItemUpdate can replace it.
bool exists(const ItemName& name) {
    struct stat info {};
    return ::lstat((itemsFolder() + "/" + name.file).c_str(), &info) == 0;
}

OSStatus secretOf(const ns::Dictionary& attributes, ns::Data& secret) {
    auto value = attributes.find(ValueData);
    if (value == attributes.end())
        return StatusSuccess; // an item without a secret holds an empty one
    if (!value->second.isData())
        return StatusParam;
    secret = value->second.asData();
    return StatusSuccess;
}

} // namespace

OSStatus ItemAdd(const ns::Dictionary& attributes) {
    ItemName name;
    ns::Data secret;
    if (OSStatus status = itemName(attributes, name); status != StatusSuccess)
        return status;
    if (OSStatus status = secretOf(attributes, secret); status != StatusSuccess)
        return status;
    // Held over both the check and the write, so two threads adding the same item cannot both find
    // it missing.
    std::lock_guard<std::mutex> lock(keychainMutex());
    if (exists(name))
        return StatusDuplicateItem;
    return seal(name, secret);
}

OSStatus ItemCopyMatching(const ns::Dictionary& query, ns::Value* result) {
    ItemName name;
    if (OSStatus status = itemName(query, name); status != StatusSuccess)
        return status;
    std::lock_guard<std::mutex> lock(keychainMutex());
    ns::Data secret;
    if (OSStatus status = open(name, secret); status != StatusSuccess)
        return status;
    auto wantsData = query.find(ReturnData);
    // A null result is allowed and makes the call a check that the item exists and opens. The
    // attributes returned are those of the query, with "" for one left out.
    if (result) {
        if (wantsData != query.end() && wantsData->second.asBool())
            *result = ns::Value(secret);
        else
            *result = ns::Value(ns::Dictionary{{AttrService, name.service}, {AttrAccount, name.account}});
    }
    return StatusSuccess;
}

OSStatus ItemUpdate(const ns::Dictionary& query, const ns::Dictionary& attributesToUpdate) {
    ItemName name;
    ns::Data secret;
    if (OSStatus status = itemName(query, name); status != StatusSuccess)
        return status;
    // secretOf takes a missing secret as an empty one, which here would wipe the stored secret, so
    // it is refused first.
    if (attributesToUpdate.find(ValueData) == attributesToUpdate.end())
        return StatusParam;
    if (OSStatus status = secretOf(attributesToUpdate, secret); status != StatusSuccess)
        return status;
    std::lock_guard<std::mutex> lock(keychainMutex());
    if (!exists(name))
        return StatusItemNotFound;
    return seal(name, secret);
}

OSStatus ItemDelete(const ns::Dictionary& query) {
    ItemName name;
    if (OSStatus status = itemName(query, name); status != StatusSuccess)
        return status;
    std::lock_guard<std::mutex> lock(keychainMutex());
    std::string path = itemsFolder() + "/" + name.file;
    // Needs no key, so an item that cannot be opened can still be deleted.
    if (::unlink(path.c_str()) != 0)
        return errno == ENOENT ? StatusItemNotFound : StatusIO;
    return StatusSuccess;
}

void setKeyDirectory(const std::string& path) {
    std::lock_guard<std::mutex> lock(keychainMutex());
    explicitKeyDirectory() = path;
}

void resetKeyDirectory() {
    std::lock_guard<std::mutex> lock(keychainMutex());
    explicitKeyDirectory().reset();
}

// Takes no lock, because sealingKey calls it with the mutex already held. An environment variable
// that is set but empty counts as unset.
std::string keyDirectory() {
    if (auto& explicitPath = explicitKeyDirectory())
        return *explicitPath;
    if (const char* dir = std::getenv("KEYCHAIN_KEY_DIR"); dir && *dir)
        return dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::string(xdg) + "/pharma-suite/keychain-keys";
    const char* user = std::getenv("HOME");
    return std::string(user && *user ? user : "/tmp") + "/.config/pharma-suite/keychain-keys";
}

} // namespace sec
