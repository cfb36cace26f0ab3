/*
 * Builds errors and their texts. description() wraps whatever localizedDescription() chooses,
 * putting "(null)" where that is empty, so emptyError() reads: Error Domain= Code=0 "(null)".
 */
#include "foundation/Error.h"

#include "foundation/Format.h"

namespace ns {

Error::Error(std::string domain, long code, Dictionary userInfo)
    : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)) {}

std::shared_ptr<Error> Error::errorWithDomainCodeUserInfo(std::string domain, long code,
                                                          Dictionary userInfo) {
    return std::make_shared<Error>(std::move(domain), code, std::move(userInfo));
}

std::shared_ptr<Error> Error::emptyError() {
    return std::make_shared<Error>("", 0);
}

std::string Error::localizedDescription() const {
    auto it = userInfo_.find(LocalizedDescriptionKey);
    // A value that is not a string is passed over, and the text is then built from domain and
    // code: "Net" and 4 end in "(Net error 4.)".
    if (it != userInfo_.end() && it->second.isString())
        return it->second.asString();
    if (domain_.empty() && code_ == 0)
        return "";
    return format("The operation couldn\u2019t be completed. (%@ error %ld.)", domain_, code_);
}

std::string Error::description() const {
    std::string text = localizedDescription();
    return format("Error Domain=%@ Code=%ld \"%@\"", domain_, code_,
                  text.empty() ? std::string("(null)") : text);
}

} // namespace ns
