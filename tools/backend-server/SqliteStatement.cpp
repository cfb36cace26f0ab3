/*
 * Runs a prepared statement and moves values between SQLite and SqlValue. A statement that is used
 * again goes through reset, bind and then step until it answers false, with the columns read
 * between steps while a row is there.
 */
#include "SqliteStatement.h"

#include <stdexcept>

namespace backendserver {

// Keeps the connection's address for the error messages, so the connection must stay alive and in
// place as long as the statement.
SqliteStatement::SqliteStatement(cd::Database& database, std::unique_ptr<cd::Statement> statement)
    : _database(&database), _statement(std::move(statement)) {}

// Parameters count from 1 and columns from 0: values[0] goes to ?1. SQLite takes new bindings only
// before the first step or after a reset, so reset comes first on reuse.
void SqliteStatement::bind(const std::vector<SqlValue>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const SqlValue& value = values[i];
        if (std::holds_alternative<std::monostate>(value)) {
            _statement->bindNull(index);
        } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
            _statement->bindInt64(index, *integer);
        } else if (const auto* real = std::get_if<double>(&value)) {
            _statement->bindDouble(index, *real);
        } else {
            _statement->bindText(index, std::get<std::string>(value));
        }
    }
}

bool SqliteStatement::step() {
    switch (_statement->step()) {
    case cd::Statement::Result::Row:
        return true;
    case cd::Statement::Result::Done:
        return false;
    case cd::Statement::Result::Error:
        break;
    }
    // The message belongs to the connection, so it is read before another call can replace it.
    throw std::runtime_error("SQL error: " + _database->lastErrorMessage());
}

void SqliteStatement::reset() {
    _statement->reset();
}

int SqliteStatement::columnCount() const {
    return _statement->columnCount();
}

SqlValue SqliteStatement::column(int index) const {
    switch (columnType(index)) {
    case Type::Integer:
        return columnInt64(index);
    case Type::Real:
        return columnDouble(index);
    case Type::Text:
        // Copied, since the view ends with the next step or reset while a SqlValue may be kept.
        return std::string(columnText(index));
    case Type::Null:
        break;
    }
    return std::monostate{};
}

SqliteStatement::Type SqliteStatement::columnType(int index) const {
    switch (_statement->columnType(index)) {
    case cd::Statement::ColumnType::Integer:
        return Type::Integer;
    case cd::Statement::ColumnType::Real:
        return Type::Real;
    case cd::Statement::ColumnType::Text:
    case cd::Statement::ColumnType::Blob: // the server stores no bytes; read as text if one came
        return Type::Text;
    case cd::Statement::ColumnType::Null:
        break;
    }
    return Type::Null;
}

std::int64_t SqliteStatement::columnInt64(int index) const {
    return _statement->columnInt64(index);
}

double SqliteStatement::columnDouble(int index) const {
    return _statement->columnDouble(index);
}

std::string_view SqliteStatement::columnText(int index) const {
    return _statement->columnTextView(index);
}

} // namespace backendserver
