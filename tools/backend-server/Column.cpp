/*
 * Names column kinds with string literals, which callers must not free; the last return covers a
 * value outside the enumeration.
 */
#include "Column.h"

namespace backendserver {

const char* columnKindName(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Unknown:
        return "unknown";
    case ColumnKind::Text:
        return "text";
    case ColumnKind::Number:
        return "number";
    case ColumnKind::Boolean:
        return "boolean";
    case ColumnKind::Date:
        return "date";
    }
    return "unknown";
}

} // namespace backendserver
