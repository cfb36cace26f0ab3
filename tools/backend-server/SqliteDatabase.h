#pragma once

#include "store/Database.h"

#include <functional>
#include <string>

namespace backendserver {

class SqliteStatement;

// The server's face of the one SQLite wrapper (cd::Database): one
// connection whose failures throw std::runtime_error with SQLite's message,
// since the server's own SQL failing is an internal fault.
class SqliteDatabase {
public:
    // ":memory:" gives a private in-memory database.
    explicit SqliteDatabase(const std::string& path = ":memory:");
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs SQL without parameters (schema statements, transactions).
    void execute(const std::string& sql);
    SqliteStatement prepare(const std::string& sql);
    // Runs `work` in a transaction: committed when it returns, rolled back
    // when it throws (the exception goes on). Statements that `work`
    // prepares must end within it.
    void transaction(const std::function<void()>& work);

private:
    cd::Database _database;
};

} // namespace backendserver
