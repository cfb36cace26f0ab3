#pragma once

#include "Column.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace backendserver {

class SqliteDatabase;

// The backend's tables, held in a private in-memory SQLite database.
//
// A table is loaded from DIR/<TABLE>.json, a JSON array of records. Every
// record has `objectId` (non-empty text, unique in its table), `created` (a
// date) and `updated` (a date or null); other values are texts, numbers,
// booleans, dates or null. A date is {"$date": "2024-05-01T10:00:00.000Z"}.
// A column holds one kind of value throughout its table.
//
// SQL never sees a name from outside: tables are "t0", "t1" ... and columns
// "c0", "c1" ...; the store maps the wire names onto them. All operations are
// serialised by one lock, so the store may be used from any thread.
class TableStore {
public:
    TableStore();
    ~TableStore();
    TableStore(const TableStore&) = delete;
    TableStore& operator=(const TableStore&) = delete;

    // Loads every DIR/<TABLE>.json but settings.json; a table name is
    // [A-Za-z_][A-Za-z0-9_]*. Throws std::runtime_error naming the file and
    // the fault when a file cannot be read or holds a bad record.
    void loadDirectory(const std::filesystem::path& directory);
    // Adds one table from its records; throws std::runtime_error on a bad record.
    void addTable(const std::string& name, const std::string& json);

    bool hasTable(const std::string& name) const;
    std::vector<std::string> tableNames() const;
    std::vector<Column> columns(const std::string& table) const;

    // The JSON array of the records matching the where clause (blank or
    // absent: all), ordered by `created`, then `objectId`, one page of
    // `pageSize` records from `offset`. Every record carries every column of
    // its table (null where it has no value). Throws Fault: 404 for an
    // unknown table, 400 for a bad where clause.
    std::string find(const std::string& table, const std::optional<std::string>& where, int pageSize,
                     std::int64_t offset) const;

    // Inserts the records of a JSON array, or replaces those whose objectId
    // is already in the table, in one transaction; answers how many were
    // written. A record without `created` keeps the replaced record's, or
    // gets `now`; a replacing record without `updated` gets `now`. New
    // columns are added. Throws Fault: 404 unknown table, 400 bad records
    // (then nothing is written).
    std::size_t upsert(const std::string& table, const std::string& json, std::int64_t nowMilliseconds);

    struct Table;

private:
    Table& table(const std::string& name) const;

    mutable std::mutex _mutex;
    std::unique_ptr<SqliteDatabase> _database;
    std::map<std::string, std::unique_ptr<Table>> _tables;
};

} // namespace backendserver
