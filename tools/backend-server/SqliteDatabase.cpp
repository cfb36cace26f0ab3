/*
 * Opens one SQLite connection and turns the failures that the wrapped calls report by their result
 * into std::runtime_error. Statements made by prepare keep the connection's address, so this
 * object must outlive them.
 */
#include "SqliteDatabase.h"

#include "SqliteStatement.h"
#include "store/Transaction.h"

#include <stdexcept>

namespace backendserver {

SqliteDatabase::SqliteDatabase(const std::string& path) {
    // Opened for use by one thread at a time, so callers that share it must take turns, as
    // TableStore does with its mutex.
    if (!_database.open(path, cd::Database::OpenMode::ReadWriteCreate,
                        cd::Database::Threading::OneThreadAtATime))
        throw std::runtime_error("cannot open database: " + _database.lastErrorMessage());
}

void SqliteDatabase::execute(const std::string& sql) {
    if (!_database.execute(sql))
        throw std::runtime_error("SQL error: " + _database.lastErrorMessage());
}

SqliteStatement SqliteDatabase::prepare(const std::string& sql) {
    auto statement = _database.prepare(sql);
    if (!statement)
        throw std::runtime_error("SQL error: " + _database.lastErrorMessage());
    return SqliteStatement(_database, std::move(statement));
}

void SqliteDatabase::transaction(const std::function<void()>& work) {
    cd::Transaction transaction(_database, cd::Transaction::Kind::Deferred);
    if (!transaction.isActive())
        throw std::runtime_error("SQL error: " + _database.lastErrorMessage());
    work(); // a throw rolls the transaction back as it goes out of scope
    // A failed commit throws as well, so a normal return means the work was committed.
    if (!transaction.commit())
        throw std::runtime_error("SQL error: " + _database.lastErrorMessage());
}

} // namespace backendserver
