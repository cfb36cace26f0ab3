#pragma once

#include <stdexcept>
#include <string>

namespace backendserver {

// A request the server refuses: the HTTP status and the message that go into
// the fault body {"code": status, "message": message}.
class Fault : public std::runtime_error {
public:
    Fault(int status, const std::string& message) : std::runtime_error(message), _status(status) {}

    int status() const { return _status; }

private:
    int _status;
};

} // namespace backendserver
