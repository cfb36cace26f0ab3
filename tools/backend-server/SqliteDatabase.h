#pragma once

#include <functional>
#include <memory>
#include <string>

struct sqlite3;

namespace backendserver {

class SqliteStatement;

// Owns one SQLite connection. Failures throw std::runtime_error with
// SQLite's message: the server's own SQL failing is an internal fault.
class SqliteDatabase {
public:
    // ":memory:" gives a private in-memory database.
    explicit SqliteDatabase(const std::string& path = ":memory:");
    ~SqliteDatabase();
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
    sqlite3* _handle = nullptr;
};

} // namespace backendserver
