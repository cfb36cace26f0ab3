#pragma once

#include <map>
#include <mutex>
#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace backendserver {

// Faults of the plain file downloads under /files/, per file path: answer a fault
// status, send the headers with the full length and then only half of the body,
// or send the body slowly in pieces (so that a client sees its progress steps).
// Used from the server's worker threads.
class FileFaults {
public:
    // POST /control/file?path=P&fault=fail|cut|slow|none [&status=N] [&pieces=N&ms=M];
    // throws Fault(400) for a parameter out of its range.
    void configure(const httplib::Request& req);
    void reset();

    // Puts the file's content into the answer, with the path's fault if it has one.
    void answer(const std::string& path, std::string content, const std::string& contentType,
                httplib::Response& res) const;

private:
    struct Rule {
        enum class Kind { Fail, Cut, Slow } kind = Kind::Fail;
        int status = 500;
        int pieces = 10;
        int milliseconds = 100;
    };
    mutable std::mutex _mutex;
    std::map<std::string, Rule> _rules;
};

} // namespace backendserver
