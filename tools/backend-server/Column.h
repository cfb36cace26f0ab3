#pragma once

#include <string>

namespace backendserver {

// The kind of value a column holds. A column takes the kind of its first
// non-null value; until then it is Unknown and compares with anything.
enum class ColumnKind { Unknown, Text, Number, Boolean, Date };

const char* columnKindName(ColumnKind kind);

// One column of a table: its name on the wire and the name of its SQL column.
struct Column {
    std::string name;
    std::string sqlName;
    ColumnKind kind = ColumnKind::Unknown;
};

} // namespace backendserver
