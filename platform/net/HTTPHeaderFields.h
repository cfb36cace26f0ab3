#pragma once

#include <map>
#include <optional>
#include <string>
#include <strings.h>

namespace net {

// Orders header field names without regard to case, as HTTP compares them.
struct HTTPHeaderNameLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

// Header fields by name; "content-length" finds "Content-Length".
using HTTPHeaderFields = std::map<std::string, std::string, HTTPHeaderNameLess>;

// The text without the blanks, tabs and line ends around it.
inline std::string trimmedHeaderText(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return {};
    }
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

inline std::optional<std::string> valueOfHeaderField(const HTTPHeaderFields& fields,
                                                     const std::string& name) {
    auto it = fields.find(name);
    if (it == fields.end()) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace net
