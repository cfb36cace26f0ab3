#pragma once

#include "Column.h"
#include "FairMutex.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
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
// serialised by one lock, taken in turn (busy readers cannot keep a writer
// out), so the store may be used from any thread.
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
    // Adds one table from its records; throws std::runtime_error on a bad
    // record. The records are read one by one from the text or the stream
    // straight into the table, so a large file is never held twice.
    void addTable(const std::string& name, const std::string& json);
    void addTable(const std::string& name, std::istream& json);

    bool hasTable(const std::string& name) const;
    std::vector<std::string> tableNames() const;
    std::vector<Column> columns(const std::string& table) const;

    // The JSON array of the records matching the where clause (blank or
    // absent: all), ordered by `created`, then `objectId`, one page of
    // `pageSize` records from `offset`. Every record carries every column of
    // its table (null where it has no value). Throws Fault: 404 for an
    // unknown table, 400 for a bad where clause.
    //
    // A page is read on from the nearest end of an earlier answer of the
    // same table and clause at or before its offset (that answer's last
    // record, created and objectId, through the index), skipping only the
    // rows between the two, instead of skipping `offset` rows from the start:
    // pages asked for side by side and answered in any order each cost about
    // a page. Any write forgets those positions; an offset before every
    // remembered one is read with OFFSET. Both give the same records.
    std::string find(const std::string& table, const std::optional<std::string>& where, int pageSize,
                     std::int64_t offset) const;
    // Off: every page is read with OFFSET (to compare the two).
    void setKeysetContinuation(bool enabled);
    // The rows the finds so far stepped over to reach their offsets (what
    // paging costs beyond the rows it answers).
    std::int64_t skippedRows() const;

    // Inserts the records of a JSON array, or replaces those whose objectId
    // is already in the table, in one transaction; answers how many were
    // written. A record without `created` keeps the replaced record's, or
    // gets `now`; a replacing record without `updated` gets `now`. New
    // columns are added. Throws Fault: 404 unknown table, 400 bad records
    // (then nothing is written).
    std::size_t upsert(const std::string& table, const std::string& json, std::int64_t nowMilliseconds);

    struct Table;
    struct Query;

private:
    Table& table(const std::string& name) const;
    Query& query(const Table& table, const std::string& where) const;
    // Forgets the prepared queries and the remembered positions.
    void forgetQueries();

    mutable FairMutex _mutex;
    std::unique_ptr<SqliteDatabase> _database;
    std::map<std::string, std::unique_ptr<Table>> _tables;
    // Prepared queries by table and clause text, and the positions where
    // answers ended, by table and clause, then by offset.
    mutable std::map<std::string, std::unique_ptr<Query>> _queries;
    struct Position {
        std::int64_t created;
        std::string objectId;
        std::uint64_t used = 0; // when last made or read on from
    };
    mutable std::map<std::string, std::map<std::int64_t, Position>> _positions;
    mutable std::uint64_t _positionUses = 0;
    mutable std::int64_t _skippedRows = 0;
    // The length of the last answer of find, as a guess for the next one.
    mutable std::size_t _lastPageSize = 0;
    bool _keysetContinuation = true;
};

} // namespace backendserver
