#include "store/Database.h"

#include "store/Statement.h"

#include <sqlite3.h>

namespace cd {

Database::Database() = default;

Database::~Database() {
    close();
}

bool Database::open(const std::string& path, OpenMode mode, Threading threading) {
    close();
    int flags = threading == Threading::Serialized ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case OpenMode::ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case OpenMode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case OpenMode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        recordError(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    db_ = db;
    path_ = path;
    errorCode_ = 0;
    errorMessage_.clear();
    return true;
}

void Database::close() {
    cache_.clear(); // statements first: they belong to the connection
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool Database::execute(std::string_view sql) {
    if (!db_) {
        recordError(SQLITE_MISUSE, "database is not open");
        return false;
    }
    std::string text(sql);
    char* message = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        recordError(rc, message ? message : sqlite3_errmsg(db_));
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::unique_ptr<Statement> Database::prepare(std::string_view sql) {
    if (!db_) {
        recordError(SQLITE_MISUSE, "database is not open");
        return nullptr;
    }
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (rc != SQLITE_OK || !statement) {
        recordError(rc == SQLITE_OK ? SQLITE_MISUSE : rc);
        sqlite3_finalize(statement);
        return nullptr;
    }
    return std::unique_ptr<Statement>(new Statement(*this, statement));
}

Statement* Database::cachedStatement(const std::string& sql) {
    auto found = cache_.find(sql);
    if (found != cache_.end()) {
        found->second->reset();
        return found->second.get();
    }
    auto statement = prepare(sql);
    if (!statement)
        return nullptr;
    return cache_.emplace(sql, std::move(statement)).first->second.get();
}

int64_t Database::lastInsertRowID() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int Database::changes() const {
    return db_ ? sqlite3_changes(db_) : 0;
}

bool Database::hasMoved() const {
    if (!db_)
        return false;
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return false;
    return moved != 0;
}

std::string Database::quoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

void Database::recordError(int code) {
    recordError(code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
}

void Database::recordError(int code, std::string message) {
    errorCode_ = code;
    errorMessage_ = std::move(message);
}

} // namespace cd
