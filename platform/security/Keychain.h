#pragma once
// The protected credential store: generic-password items, created, read,
// replaced and deleted by a query dictionary, with the platform's status
// codes (docs/keychain.md).
//
//   sec::ItemAdd({{sec::Class, sec::ClassGenericPassword}, {sec::AttrAccount, "name"},
//                 {sec::ValueData, ns::Data::fromString("secret")}});
//
// An item is named by its class, service and account (both "" when left out).
// Its secret is never stored in the clear: each item is one file under
// <home>/Library/Keychains (folder 0700, files 0600, written atomically),
// sealed with AES-256-GCM under a key that lives outside the sandbox.
// Thread-safe.

#include "foundation/Value.h"

#include <cstdint>
#include <string>

namespace sec {

using OSStatus = int32_t;

constexpr OSStatus StatusSuccess = 0;
constexpr OSStatus StatusParam = -50; // a query that names no generic password, a value of the wrong kind
constexpr OSStatus StatusIO = -36;    // the item or the key could not be read or written
constexpr OSStatus StatusDuplicateItem = -25299; // ItemAdd of an item that exists
constexpr OSStatus StatusItemNotFound = -25300;
constexpr OSStatus StatusDecode =
    -26275; // the item could not be opened (changed, or sealed under another key)

// Query and attribute keys.
inline const std::string Class = "class";
inline const std::string ClassGenericPassword = "genp";
inline const std::string AttrService = "svce";
inline const std::string AttrAccount = "acct";
inline const std::string ValueData = "v_Data";  // the secret (ns::Data)
inline const std::string ReturnData = "r_Data"; // ItemCopyMatching answers the secret

// Creates the item; StatusDuplicateItem when it exists.
OSStatus ItemAdd(const ns::Dictionary& attributes);
// The matching item: its secret (ns::Data) with ReturnData YES, else its
// attributes (service and account) as a dictionary.
OSStatus ItemCopyMatching(const ns::Dictionary& query, ns::Value* result);
// Replaces the secret of the matching item.
OSStatus ItemUpdate(const ns::Dictionary& query, const ns::Dictionary& attributesToUpdate);
OSStatus ItemDelete(const ns::Dictionary& query);

// Where the sealing keys live: one file per sandbox, named after the
// sandbox's path. Set here, else $KEYCHAIN_KEY_DIR, else
// $XDG_CONFIG_HOME/pharma-suite/keychain-keys, else ~/.config/pharma-suite/keychain-keys.
void setKeyDirectory(const std::string& path);
// For tests: forgets the folder set, as in a new process.
void resetKeyDirectory();
std::string keyDirectory();

} // namespace sec
