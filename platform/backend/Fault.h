#pragma once

#include <string>

namespace backend {

// Why a backend request failed: the service's own fault, an answer that
// could not be read, or the transport's failure.
class Fault {
public:
    explicit Fault(std::string message, long faultCode = 0);

    const std::string& message() const { return _message; }
    // The service's fault code, the HTTP status when it gave none, 0 for
    // failures on this side.
    long faultCode() const { return _faultCode; }
    // The text "%@" shows: the message.
    const std::string& description() const { return _message; }

private:
    std::string _message;
    long _faultCode;
};

} // namespace backend
