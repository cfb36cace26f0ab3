#pragma once

#include "foundation/Error.h"

#include <memory>
#include <string>

namespace cd {

// Errors of the store, in the platform's error domain and codes.
namespace StoreError {

inline constexpr const char* domain = "NSCocoaErrorDomain";

enum Code : long {
    FileReadCorruptFile = 259,
    FileWriteNoPermission = 513, // the file or its folder is read-only
    InvalidType = 134000,
    IncompatibleSchema = 134020,
    Save = 134030,
    CoreData = 134060,
    Operation = 134070,
    Open = 134080,
    IncompatibleVersionHash = 134100,
    Migration = 134110,
};

// A new error with that code and description.
std::shared_ptr<ns::Error> make(Code code, const std::string& description);
// Sets *error (when error is not null) and answers false, for `return fail(...)`.
bool fail(std::shared_ptr<ns::Error>* error, Code code, const std::string& description);

} // namespace StoreError

} // namespace cd
