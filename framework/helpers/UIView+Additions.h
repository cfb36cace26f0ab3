#pragma once

#include <string>

// The framework's view helpers (the part the comparison screens use).
namespace UIViewAdditions {

// An alert with the title, the message and one "Ok" button.
void alertWithTitleWithMessage(const std::string& title, const std::string& message);

} // namespace UIViewAdditions
