#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace cd {

class Database;

// One prepared statement of a Database (finalized with the object).
// Parameters and columns count from 1 and 0 as in SQLite. A failed bind makes
// the next step fail, so a caller checks only the step.
class Statement {
public:
    enum class Result { Row, Done, Error };
    enum class ColumnType { Integer, Real, Text, Blob, Null };

    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bindNull(int index);
    void bindInt64(int index, int64_t value);
    void bindDouble(int index, double value);
    void bindText(int index, std::string_view value);
    void bindBlob(int index, const void* bytes, size_t length);
    // Bind without a copy: the bytes must stay alive and unchanged until the
    // statement is reset (run resets it).
    void bindTextUncopied(int index, std::string_view value);
    void bindBlobUncopied(int index, const void* bytes, size_t length);

    Result step();
    // Steps to the end (rows are skipped), then resets; false on failure.
    bool run();
    // Ready to run again, with no bindings.
    void reset();

    int columnCount() const;
    std::string columnName(int column) const;
    ColumnType columnType(int column) const;
    int64_t columnInt64(int column) const;
    double columnDouble(int column) const;
    std::string columnText(int column) const;
    // The text in the statement's own memory, valid until the next step or reset.
    std::string_view columnTextView(int column) const;
    std::vector<uint8_t> columnBlob(int column) const;

private:
    friend class Database;
    Statement(Database& database, sqlite3_stmt* statement);
    void checkBind(int rc);

    Database& database_;
    sqlite3_stmt* statement_;
    int bindError_ = 0;
};

} // namespace cd
