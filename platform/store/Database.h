#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace cd {

class Statement;

// One SQLite connection, opened and closed with the object. Nothing reports
// by exception: operations answer whether they worked and the connection
// keeps the last failure (lastErrorCode, lastErrorMessage).
class Database {
public:
    enum class OpenMode { ReadWriteCreate, ReadWrite, ReadOnly };
    // Serialized connections may be used from any thread; a connection used
    // by one thread at a time can skip SQLite's locking of every call.
    enum class Threading { Serialized, OneThreadAtATime };

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool open(const std::string& path, OpenMode mode = OpenMode::ReadWriteCreate,
              Threading threading = Threading::Serialized);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    // Runs one or more statements that take no parameters.
    bool execute(std::string_view sql);
    // A new prepared statement, or null (see lastErrorMessage).
    std::unique_ptr<Statement> prepare(std::string_view sql);
    // A statement prepared once per text and kept for the connection's life;
    // it comes back reset, with no bindings. Null when it cannot be prepared.
    Statement* cachedStatement(const std::string& sql);

    int64_t lastInsertRowID() const;
    int changes() const;
    int lastErrorCode() const { return errorCode_; }
    const std::string& lastErrorMessage() const { return errorMessage_; }

    // Whether the file at path() is no longer the file this connection writes
    // (deleted, renamed or replaced since it was opened).
    bool hasMoved() const;

    // "name" with embedded quotes doubled, for table and column names.
    static std::string quoteIdentifier(std::string_view name);

private:
    friend class Statement;
    friend class Transaction;
    void recordError(int code);
    void recordError(int code, std::string message);

    sqlite3* db_ = nullptr;
    std::string path_;
    int errorCode_ = 0;
    std::string errorMessage_;
    std::map<std::string, std::unique_ptr<Statement>, std::less<>> cache_;
};

} // namespace cd
