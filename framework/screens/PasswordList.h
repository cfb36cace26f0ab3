#pragma once

#include <optional>
#include <string>

// The password lock's matching rule. The accepted passwords are one text,
// separated by ";"; a typed password is accepted when it equals one element
// exactly (letter case and spaces count, nothing is trimmed). Empty input is
// never accepted, so empty elements match nothing.
class PasswordList {
public:
    static bool accepts(const std::optional<std::string>& acceptedList, const std::string& typed);
};
