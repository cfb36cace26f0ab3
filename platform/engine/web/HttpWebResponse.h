#pragma once

#include <string>

namespace engine::web {

// The answer to an HttpWebRequest: its status code and its body, read through a StreamReader.
class HttpWebResponse {
public:
    HttpWebResponse(int status, std::string body) : status_(status), body_(std::move(body)) {}
    int StatusCode() const { return status_; }
    const std::string& body() const { return body_; }
    void Close() { body_.clear(); }

private:
    int status_;
    std::string body_;
};

} // namespace engine::web
