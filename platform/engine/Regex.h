#pragma once

#include <string>

namespace engine {

// The class library's regular expressions, as far as scripts use them.
struct Regex {
    // Every match of pattern in input replaced by replacement. A malformed pattern raises the
    // engine's ArgumentException.
    static std::string Replace(const std::string& input, const std::string& pattern,
                               const std::string& replacement);
};

} // namespace engine
