#pragma once

#include "foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace ns {

// Reads a JSON document straight into a Value, without a document tree in
// between: {"$date": "<ISO 8601>"} becomes a date and {"$data": "<base64>"}
// bytes; of a key given twice the last value counts. Arrays and objects may
// nest at most `maximumDepth` deep: deeper input is refused like malformed
// input, so that no outside document can exhaust the stack of the code that
// walks or releases the value.
class JSONReader {
public:
    static constexpr int DefaultMaximumDepth = 512;

    // Nothing, and a description of the fault in *error when given, for text
    // that is not JSON or nests too deep.
    static std::optional<Value> read(std::string_view text, std::string* error = nullptr,
                                     int maximumDepth = DefaultMaximumDepth);
};

} // namespace ns
