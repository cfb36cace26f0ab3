#pragma once

#include <string>
#include <variant>

namespace engine {

// An argument of a message sent by name or of a UI kit callback.
using Value = std::variant<std::monostate, bool, int, float, std::string>;

} // namespace engine
