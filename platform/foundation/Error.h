#pragma once

#include "foundation/Value.h"

#include <memory>
#include <string>

namespace ns {

inline const std::string LocalizedDescriptionKey = "NSLocalizedDescription";
inline const std::string URLErrorFailingURLStringErrorKey = "NSErrorFailingURLStringKey";

// A failure: a domain, a code and user information. Passed around as
// std::shared_ptr<ns::Error>; an empty pointer means success.
class Error {
public:
    Error(std::string domain, long code, ns::Dictionary userInfo = {});

    static std::shared_ptr<Error> errorWithDomainCodeUserInfo(std::string domain, long code,
                                                              ns::Dictionary userInfo = {});
    // No domain, code 0, no description: the framework's own "something failed".
    static std::shared_ptr<Error> emptyError();

    const std::string& domain() const { return domain_; }
    long code() const { return code_; }
    const ns::Dictionary& userInfo() const { return userInfo_; }

    // The user info's description when it has one, a generic text built from
    // the domain and the code otherwise, "" for the empty error.
    std::string localizedDescription() const;
    // 'Error Domain=<domain> Code=<code> "<localized description>"', the text "%@" shows.
    std::string description() const;

private:
    std::string domain_;
    long code_;
    ns::Dictionary userInfo_;
};

} // namespace ns
