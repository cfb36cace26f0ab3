#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace backendserver {

// A value bound to, or read from, a statement.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// Owns one prepared statement of a SqliteDatabase.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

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
    sqlite3* _database;
    sqlite3_stmt* _handle = nullptr;
};

} // namespace backendserver
