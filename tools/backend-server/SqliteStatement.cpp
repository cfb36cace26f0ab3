#include "SqliteStatement.h"

#include <sqlite3.h>
#include <stdexcept>

namespace backendserver {

SqliteStatement::SqliteStatement(sqlite3* database, const std::string& sql) : _database(database) {
    if (sqlite3_prepare_v2(database, sql.c_str(), static_cast<int>(sql.size()), &_handle, nullptr) !=
        SQLITE_OK) {
        throw std::runtime_error(std::string("SQL error: ") + sqlite3_errmsg(database));
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_handle);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _database(other._database), _handle(other._handle) {
    other._handle = nullptr;
}

void SqliteStatement::bind(const std::vector<SqlValue>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const SqlValue& value = values[i];
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::monostate>(value)) {
            rc = sqlite3_bind_null(_handle, index);
        } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
            rc = sqlite3_bind_int64(_handle, index, *integer);
        } else if (const auto* real = std::get_if<double>(&value)) {
            rc = sqlite3_bind_double(_handle, index, *real);
        } else {
            const std::string& text = std::get<std::string>(value);
            rc = sqlite3_bind_text(_handle, index, text.data(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            throw std::runtime_error(std::string("SQL bind error: ") + sqlite3_errmsg(_database));
        }
    }
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(_handle);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    throw std::runtime_error(std::string("SQL error: ") + sqlite3_errmsg(_database));
}

void SqliteStatement::reset() {
    sqlite3_reset(_handle);
    sqlite3_clear_bindings(_handle);
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(_handle);
}

SqlValue SqliteStatement::column(int index) const {
    switch (sqlite3_column_type(_handle, index)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(_handle, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(_handle, index);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_handle, index));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_handle, index)));
    }
    default:
        return std::monostate{};
    }
}

SqliteStatement::Type SqliteStatement::columnType(int index) const {
    switch (sqlite3_column_type(_handle, index)) {
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Real;
    case SQLITE_TEXT:
        return Type::Text;
    default:
        return Type::Null;
    }
}

std::int64_t SqliteStatement::columnInt64(int index) const {
    return sqlite3_column_int64(_handle, index);
}

double SqliteStatement::columnDouble(int index) const {
    return sqlite3_column_double(_handle, index);
}

std::string_view SqliteStatement::columnText(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_handle, index));
    return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(_handle, index))};
}

} // namespace backendserver
