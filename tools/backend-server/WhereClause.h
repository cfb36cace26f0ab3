#pragma once

#include "Column.h"
#include "SqliteStatement.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace backendserver {

// The where clause of a find request, which is outside input. Grammar:
//
//   clause     := [ or ]                       (blank: no condition)
//   or         := and { OR and }
//   and        := primary { AND primary }
//   primary    := "(" or ")" | comparison
//   comparison := column op value
//   op         := "=" | "!=" | "<" | "<=" | ">" | ">="
//   value      := 'text' ('' inside for a quote) | number
//
// AND and OR are case-insensitive; a column is [A-Za-z_][A-Za-z0-9_]*; a
// number is [-]digits[.digits][(e|E)[+|-]digits]. Nothing else is accepted.
// The clause becomes SQL only through toSql: column names are looked up
// among the table's columns and replaced by their SQL names, values are
// bound parameters.
class WhereClause {
public:
    static constexpr std::size_t maxLength = 10000;
    static constexpr int maxDepth = 32;
    static constexpr int maxComparisons = 256;

    using ColumnLookup = std::function<const Column*(const std::string& name)>;

    struct Sql {
        std::string text; // empty for a blank clause
        std::vector<SqlValue> parameters;
    };

    // Throws Fault (400) naming what is wrong and at which position.
    static WhereClause parse(std::string_view text);

    // Throws Fault (400) for an unknown column or a value that does not suit
    // the column's kind. A quoted "MM/dd/yyyy HH:mm:ss" text compared with a
    // date column is that UTC date; a number compared with a date column is
    // milliseconds since 1970.
    Sql toSql(const ColumnLookup& lookup) const;

    struct Node;

private:
    explicit WhereClause(std::shared_ptr<const Node> root) : _root(std::move(root)) {}
    std::shared_ptr<const Node> _root;
};

} // namespace backendserver
