#pragma once

#include "store/Database.h"
#include "store/Statement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace backendserver {

// A value bound to, or read from, a statement.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// One prepared statement of a SqliteDatabase, over cd::Statement; a failed
// step throws std::runtime_error with SQLite's message.
class SqliteStatement {
public:
    SqliteStatement(cd::Database& database, std::unique_ptr<cd::Statement> statement);
    SqliteStatement(SqliteStatement&& other) noexcept = default;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    // Binds the parameters ?1, ?2 ... in order.
    void bind(const std::vector<SqlValue>& values);
    // Steps once: true while a row is available, false when done.
    bool step();
    // Makes the statement ready to be bound and run again.
    void reset();
    int columnCount() const;
    SqlValue column(int index) const;

    // Reading a column in place, without making a SqlValue of it.
    enum class Type { Integer, Real, Text, Null };
    Type columnType(int index) const;
    std::int64_t columnInt64(int index) const;
    double columnDouble(int index) const;
    // Valid until the next step or reset.
    std::string_view columnText(int index) const;

private:
    cd::Database* _database = nullptr;
    std::unique_ptr<cd::Statement> _statement;
};

} // namespace backendserver
