#pragma once

#include <string>
#include <string_view>

namespace backendserver {

// Writing JSON text piece by piece, as the answers are built straight from
// a statement's rows. The output is what nlohmann::json's dump() gives for
// the same values (with its replacing error handler): strings escaped the
// same way, bytes that are not UTF-8 replaced by U+FFFD (one for each cut or
// broken sequence, up to the byte where it goes wrong, which is read again),
// numbers in their shortest round-trip form.
namespace JsonText {

void appendString(std::string& out, std::string_view text);
void appendInteger(std::string& out, long long value);
// A real always reads back as a real ("2.0", not "2"); NaN and infinities are null.
void appendReal(std::string& out, double value);

} // namespace JsonText

} // namespace backendserver
