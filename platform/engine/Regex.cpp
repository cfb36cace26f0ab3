/*
 * Compiles the pattern anew on each call and replaces all matches; in the replacement, $1 inserts
 * the first group and $& the whole match.
 */
#include "engine/Regex.h"

#include "engine/Exceptions.h"

#include <regex>

namespace engine {

std::string Regex::Replace(const std::string& input, const std::string& pattern,
                           const std::string& replacement) {
    std::regex re;
    try {
        re = std::regex(pattern);
    } catch (const std::regex_error& e) {
        throw EngineException("ArgumentException", "Invalid pattern '" + pattern + "': " + e.what());
    }
    return std::regex_replace(input, re, replacement);
}

} // namespace engine
