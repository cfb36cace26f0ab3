#pragma once

#include "engine/Exceptions.h"

#include <string>

namespace engine {

// A text that is not a number where one was expected.
class FormatException : public EngineException {
public:
    explicit FormatException(const std::string& message) : EngineException("FormatException", message) {}
};

// The class library's 32-bit float parsing (the program's culture writes a decimal point).
// A number is an optional sign, digits with an optional decimal point, an optional exponent,
// with white space around it; anything else, and a value that is not finite as a float, fails.
struct Single {
    static bool TryParse(const std::string& text, float& result);
    // Raises FormatException when the text is not a number.
    static float Parse(const std::string& text);
};

} // namespace engine
