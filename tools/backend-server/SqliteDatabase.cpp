#include "SqliteDatabase.h"

#include "SqliteStatement.h"

#include <sqlite3.h>
#include <stdexcept>

namespace backendserver {

SqliteDatabase::SqliteDatabase(const std::string& path) {
    const int rc = sqlite3_open_v2(path.c_str(), &_handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = _handle ? sqlite3_errmsg(_handle) : sqlite3_errstr(rc);
        sqlite3_close(_handle);
        _handle = nullptr;
        throw std::runtime_error("cannot open database: " + message);
    }
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(_handle);
}

void SqliteDatabase::execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(_handle, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(_handle);
        sqlite3_free(error);
        throw std::runtime_error("SQL error: " + message);
    }
}

SqliteStatement SqliteDatabase::prepare(const std::string& sql) {
    return SqliteStatement(_handle, sql);
}

void SqliteDatabase::transaction(const std::function<void()>& work) {
    execute("BEGIN");
    try {
        work();
    } catch (...) {
        execute("ROLLBACK");
        throw;
    }
    execute("COMMIT");
}

} // namespace backendserver
