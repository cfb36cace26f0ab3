/*
 * Builds errors in the store's domain; fail also answers false, so a bool function can report and
 * return in one statement, and accepts a null error pointer from callers that want no details.
 */
#include "store/StoreError.h"

namespace cd::StoreError {

std::shared_ptr<ns::Error> make(Code code, const std::string& description) {
    return ns::Error::errorWithDomainCodeUserInfo(domain, code, {{ns::LocalizedDescriptionKey, description}});
}

bool fail(std::shared_ptr<ns::Error>* error, Code code, const std::string& description) {
    if (error)
        *error = make(code, description);
    return false;
}

} // namespace cd::StoreError
