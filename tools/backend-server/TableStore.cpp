/*
 * Keeps each JSON file of records as a table in one in-memory SQLite database, answers pages of
 * rows as JSON text and takes upserts. On the way in, convertRecord types the values, applyKinds
 * finds or adds their columns, and rowValues lines them up for the INSERT. On the way out, find
 * uses the column kinds to write dates and booleans back. One mutex guards the tables, the
 * connection and the caches; table, query and forgetQueries expect it to be held. Cached
 * statements must match the schema, so loading and upserting call forgetQueries.
 */
#include "TableStore.h"

#include "DateText.h"
#include "Fault.h"
#include "JsonText.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"
#include "WhereClause.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

namespace backendserver {

using Json = nlohmann::ordered_json;

// Describes a table whose rows live in SQLite. A column's place in columns is its number
// everywhere: columns[3] is "c3" in SQL, the fourth value bound by an insert and index 3 of a
// result row, so columns are appended and must not be moved or removed.
struct TableStore::Table {
    std::string name;
    std::string sqlName;
    std::vector<Column> columns; // objectId, created, updated first
    std::map<std::string, std::size_t> byName;

    const Column* column(const std::string& columnName) const {
        const auto it = byName.find(columnName);
        return it == byName.end() ? nullptr : &columns[it->second];
    }

    // The size before the push is both the new index and the number in the SQL name: with three
    // columns present, the next is index 3, "c3". Pointers from column() may dangle afterwards, as
    // the vector can reallocate.
    void addColumn(const std::string& columnName, ColumnKind kind) {
        byName[columnName] = columns.size();
        columns.push_back({columnName, "c" + std::to_string(columns.size()), kind});
    }
};

namespace {

const std::string kObjectId = "objectId";
const std::string kCreated = "created";
const std::string kUpdated = "updated";

// A record fault; the callers turn it into a load error or a 400 answer.
class BadRecord : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The kind is kept beside the value because numbers, booleans and dates can all be std::int64_t:
// true becomes Boolean 1, while 1 becomes Number 1.
struct TypedValue {
    ColumnKind kind = ColumnKind::Unknown; // Unknown for null
    SqlValue value;
};

using Record = std::vector<std::pair<std::string, TypedValue>>;

TypedValue convertValue(const std::string& key, const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return {};
    case Json::value_t::string:
        return {ColumnKind::Text, value.get<std::string>()};
    case Json::value_t::boolean:
        return {ColumnKind::Boolean, std::int64_t{value.get<bool>() ? 1 : 0}};
    case Json::value_t::number_integer:
        return {ColumnKind::Number, value.get<std::int64_t>()};
    case Json::value_t::number_unsigned: {
        // The parser gives integers without a minus sign this type. Up to 9223372036854775807 they
        // fit std::int64_t and stay exact; from 9223372036854775808 on they become a double, which
        // may round.
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return {ColumnKind::Number, static_cast<std::int64_t>(unsignedValue)};
        }
        return {ColumnKind::Number, static_cast<double>(unsignedValue)};
    }
    case Json::value_t::number_float:
        return {ColumnKind::Number, value.get<double>()};
    case Json::value_t::object:
        if (value.size() == 1 && value.contains("$date") && value["$date"].is_string()) {
            std::string fault;
            const auto date = DateText::parseIso(value["$date"].get<std::string>(), &fault);
            if (!date) {
                throw BadRecord("'" + key + "' is not a date of the form 2024-05-01T10:00:00.000Z (" + fault +
                                ")");
            }
            return {ColumnKind::Date, *date};
        }
        [[fallthrough]];
    default:
        throw BadRecord("'" + key + "' is neither a text, a number, a boolean, a date nor null");
    }
}

// Checks one record and converts its values. `created` may be left out
// only when `creationRequired` is false (an upsert fills it in).
Record convertRecord(const Json& record, bool creationRequired) {
    if (!record.is_object()) {
        throw BadRecord("not a JSON object");
    }
    // Checked here so that callers can read the id with valueOf and std::get<std::string> without
    // testing for null or another type.
    const auto objectId = record.find(kObjectId);
    if (objectId == record.end() || !objectId->is_string() || objectId->get<std::string>().empty()) {
        throw BadRecord("no objectId text");
    }
    Record converted;
    for (auto it = record.begin(); it != record.end(); ++it) {
        converted.emplace_back(it.key(), convertValue(it.key(), it.value()));
    }
    // A null has the kind Unknown: it passes for 'updated' but not for 'created', whose column is
    // NOT NULL.
    for (const auto& [key, value] : converted) {
        if (key == kCreated && value.kind != ColumnKind::Date) {
            throw BadRecord("'created' is not a date");
        }
        if (key == kUpdated && value.kind != ColumnKind::Date && value.kind != ColumnKind::Unknown) {
            throw BadRecord("'updated' is neither a date nor null");
        }
    }
    if (creationRequired && !record.contains(kCreated)) {
        throw BadRecord("no 'created' date");
    }
    return converted;
}

// Null means the key is absent; a key whose value is null still gives a pointer, to a TypedValue
// of kind Unknown. The pointer may dangle once the record grows.
const TypedValue* valueOf(const Record& record, const std::string& key) {
    for (const auto& [name, value] : record) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

// Gives every column of the records a kind in `table`, adding new columns;
// a value of another kind than its column's is a fault.
// `firstNumber` is the 1-based number of the first record, for the fault.
void applyKinds(TableStore::Table& table, const std::vector<Record>& records, std::size_t firstNumber = 1) {
    // The first value that is not null settles a column's kind. With the records {a: null}, {a:
    // 5}, {a: "x"} the column starts as Unknown, becomes Number, and the third record is refused.
    // Changes made before a throw stay in the table description, so callers pass one they can
    // discard.
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (const auto& [key, value] : records[i]) {
            const auto it = table.byName.find(key);
            if (it == table.byName.end()) {
                table.addColumn(key, value.kind);
                continue;
            }
            Column& column = table.columns[it->second];
            if (value.kind == ColumnKind::Unknown || value.kind == column.kind) {
                continue;
            }
            if (column.kind != ColumnKind::Unknown) {
                throw BadRecord("record " + std::to_string(i + firstNumber) + ": column '" + key +
                                "' holds " + columnKindName(column.kind) + " values, not " +
                                columnKindName(value.kind));
            }
            column.kind = value.kind;
        }
    }
}

// A column the record lacks keeps the default std::monostate and is bound as null. Every key must
// have its column already, since at throws otherwise; applyKinds sees to that.
std::vector<SqlValue> rowValues(const TableStore::Table& table, const Record& record) {
    std::vector<SqlValue> values(table.columns.size());
    for (const auto& [key, value] : record) {
        values[table.byName.at(key)] = value.value;
    }
    return values;
}

// The marks follow the order of columns, as the values from rowValues do. OR REPLACE swaps the
// whole row for an existing objectId, so columns the new record lacks become null rather than
// keeping their old values.
std::string insertSql(const TableStore::Table& table) {
    std::string names, marks;
    for (const Column& column : table.columns) {
        names += (names.empty() ? "\"" : ", \"") + column.sqlName + "\"";
        marks += marks.empty() ? "?" : ", ?";
    }
    return "INSERT OR REPLACE INTO \"" + table.sqlName + "\" (" + names + ") VALUES (" + marks + ")";
}

bool isTableName(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

Json parseJson(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw BadRecord(std::string("not valid JSON: ") + error.what());
    }
}

} // namespace

TableStore::TableStore() : _database(std::make_unique<SqliteDatabase>(":memory:")) {}

TableStore::~TableStore() = default;

void TableStore::loadDirectory(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            entry.path().filename() != "settings.json") {
            files.push_back(entry.path());
        }
    }
    if (error) {
        throw std::runtime_error(directory.string() + ": " + error.message());
    }
    // Directory order is unspecified; sorting makes the load order, and with it the file reported
    // when several are bad, the same on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw std::runtime_error(file.string() + ": cannot be read");
        }
        try {
            addTable(file.stem().string(), in);
        } catch (const std::exception& fault) {
            throw std::runtime_error(file.string() + ": " + fault.what());
        }
        if (in.bad()) {
            throw std::runtime_error(file.string() + ": cannot be read");
        }
    }
}

void TableStore::addTable(const std::string& name, const std::string& json) {
    std::istringstream in(json);
    addTable(name, in);
}

void TableStore::addTable(const std::string& name, std::istream& json) {
    std::lock_guard lock(_mutex);
    if (!isTableName(name)) {
        throw std::runtime_error("'" + name + "' is not a table name ([A-Za-z_][A-Za-z0-9_]*)");
    }
    if (_tables.count(name)) {
        throw std::runtime_error("table " + name + " exists already");
    }
    forgetQueries();
    auto table = std::make_unique<Table>();
    table->name = name;
    table->sqlName = "t" + std::to_string(_tables.size());
    table->addColumn(kObjectId, ColumnKind::Text);
    table->addColumn(kCreated, ColumnKind::Date);
    table->addColumn(kUpdated, ColumnKind::Date);

    // The records go into the table as the parser completes each one; the
    // parser then drops it, so neither the text nor the whole document is
    // held beside the table. Schema and rows are one transaction: a bad
    // record leaves no table behind.
    _database->transaction([&] {
        // Only c0 and c1 have a declared type; the others keep every value as
        // it is bound (no type affinity), so texts stay texts and numbers numbers.
        _database->execute("CREATE TABLE \"" + table->sqlName +
                           "\" (\"c0\" TEXT PRIMARY KEY, \"c1\" INTEGER NOT NULL, \"c2\")");
        // Serves find: rows can come out in (c1, c0) order without a sort, and a continued page
        // can start at its position in the index.
        _database->execute("CREATE INDEX \"" + table->sqlName + "_order\" ON \"" + table->sqlName +
                           "\" (\"c1\", \"c0\")");
        // INSERT OR REPLACE would silently overwrite the row of a repeated objectId, so the load
        // looks each one up first.
        SqliteStatement lookup =
            _database->prepare("SELECT 1 FROM \"" + table->sqlName + "\" WHERE \"c0\" = ?");
        std::optional<SqliteStatement> insert;
        std::size_t count = 0;
        bool isArray = false;
        const auto addRecord = [&](const Json& value) {
            ++count;
            Record record;
            try {
                record = convertRecord(value, true);
            } catch (const BadRecord& fault) {
                throw std::runtime_error("record " + std::to_string(count) + ": " + fault.what());
            }
            const std::string& objectId = std::get<std::string>(valueOf(record, kObjectId)->value);
            lookup.reset();
            lookup.bind({objectId});
            if (lookup.step()) {
                throw std::runtime_error("record " + std::to_string(count) + ": objectId " + objectId +
                                         " appears twice");
            }
            // Ends the lookup's read before the ALTER TABLE that may follow.
            lookup.reset();
            const std::size_t columnsBefore = table->columns.size();
            try {
                applyKinds(*table, {record}, count);
            } catch (const BadRecord& fault) {
                throw std::runtime_error(fault.what());
            }
            // Columns appear while rows are loading, and rows already stored read null in a new
            // one. If the fifth record is the first with a fourth key, c3 is added then and the
            // earlier four hold null there.
            for (std::size_t i = columnsBefore; i < table->columns.size(); ++i) {
                _database->execute("ALTER TABLE \"" + table->sqlName + "\" ADD COLUMN \"" +
                                   table->columns[i].sqlName + "\"");
            }
            // The INSERT names every column, so it is prepared again when one was added. The reset
            // here is the optional's and destroys the old statement; the one after it is the
            // statement's own.
            if (!insert || columnsBefore != table->columns.size()) {
                insert.reset();
                insert.emplace(_database->prepare(insertSql(*table)));
            }
            insert->reset();
            insert->bind(rowValues(*table, record));
            insert->step();
        };
        // Depth 0 is the document and depth 1 its direct elements. In [{"a": {"b": 1}}] the inner
        // object ends at depth 2 and is kept; the outer one ends at depth 1, complete, and goes to
        // addRecord. Returning false then discards it from the document.
        const Json::parser_callback_t callback = [&](int depth, Json::parse_event_t event, Json& parsed) {
            if (depth == 0 && event == Json::parse_event_t::array_start) {
                isArray = true;
            }
            if (!isArray || depth != 1) {
                return true;
            }
            // Arrays and plain values as elements are passed on too, so that convertRecord refuses
            // them under their record number instead of their being dropped unseen.
            if (event == Json::parse_event_t::object_end || event == Json::parse_event_t::array_end ||
                event == Json::parse_event_t::value) {
                addRecord(parsed);
                return false;
            }
            return true;
        };
        Json document;
        try {
            document = Json::parse(json, callback);
        } catch (const Json::parse_error& error) {
            throw std::runtime_error(std::string("not valid JSON: ") + error.what());
        }
        if (!document.is_array()) {
            throw std::runtime_error("not a JSON array of records");
        }
    });
    // Entered after the commit, so a table that failed to load cannot be found by name.
    _tables.emplace(name, std::move(table));
}

// Does not lock: the callers hold _mutex and use the reference while they do.
TableStore::Table& TableStore::table(const std::string& name) const {
    const auto it = _tables.find(name);
    if (it == _tables.end()) {
        throw Fault(404, "unknown table '" + name + "'");
    }
    return *it->second;
}

bool TableStore::hasTable(const std::string& name) const {
    std::lock_guard lock(_mutex);
    return _tables.count(name) != 0;
}

std::vector<std::string> TableStore::tableNames() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    for (const auto& entry : _tables) {
        names.push_back(entry.first);
    }
    return names;
}

std::vector<Column> TableStore::columns(const std::string& name) const {
    std::lock_guard lock(_mutex);
    return table(name).columns;
}

void TableStore::setKeysetContinuation(bool enabled) {
    std::lock_guard lock(_mutex);
    _keysetContinuation = enabled;
    forgetQueries();
}

// A cached statement selects the columns its table had when it was prepared, and a position is
// tied to an offset that new rows can shift. A change of table makes both stale, so both are
// dropped.
void TableStore::forgetQueries() {
    _queries.clear();
    _positions.clear();
}

// A find's statements for one table and clause, prepared once: the page by
// OFFSET, and the page after a remembered (created, objectId) through the
// order index. Parameters: the clause's, then the page size and the offset,
// or the position and the page size.
struct TableStore::Query {
    std::vector<SqlValue> parameters;
    SqliteStatement byOffset;
    SqliteStatement afterPosition;
};

TableStore::Query& TableStore::query(const Table& t, const std::string& where) const {
    // A table name holds no line break, so the first one ends it and two different pairs cannot
    // give the same key.
    const std::string key = t.name + '\n' + where;
    const auto found = _queries.find(key);
    if (found != _queries.end()) {
        return *found->second;
    }
    const WhereClause clause = WhereClause::parse(where);
    WhereClause::Sql condition =
        clause.toSql([&t](const std::string& columnName) { return t.column(columnName); });
    std::string select = "SELECT ";
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        select += (i ? ", \"" : "\"") + t.columns[i].sqlName + "\"";
    }
    select += " FROM \"" + t.sqlName + "\"";
    // The parentheses keep an OR in the clause apart from the position test: without them, a OR b
    // AND p would mean a OR (b AND p) and let rows before the position through.
    const std::string filter = condition.text.empty() ? std::string() : "(" + condition.text + ")";
    // objectId is unique, so it breaks ties between equal created values and gives the rows one
    // fixed order. The row comparison of afterPosition follows the same order: (5, 'b') comes
    // after (5, 'a') and before (6, 'a').
    const std::string order = " ORDER BY \"c1\", \"c0\" LIMIT ?";
    SqliteStatement byOffset =
        _database->prepare(select + (filter.empty() ? "" : " WHERE " + filter) + order + " OFFSET ?");
    SqliteStatement afterPosition = _database->prepare(
        select + " WHERE " + (filter.empty() ? "" : filter + " AND ") + "(\"c1\", \"c0\") > (?, ?)" + order);
    // The clause is outside input: keep only so many prepared queries.
    if (_queries.size() >= 64) {
        _queries.clear();
    }
    auto query = std::make_unique<Query>(
        Query{std::move(condition.parameters), std::move(byOffset), std::move(afterPosition)});
    return *_queries.emplace(key, std::move(query)).first->second;
}

std::string TableStore::find(const std::string& name, const std::optional<std::string>& where, int pageSize,
                             std::int64_t offset) const {
    std::lock_guard lock(_mutex);
    const Table& t = table(name);
    const std::string clauseText = where.value_or("");
    Query& q = query(t, clauseText);
    const std::string positionKey = name + '\n' + clauseText + '\n';
    // With keyset continuation on, a find that returns rows 0 to 99 leaves the last row's position
    // under offset 100. A find with the same table and clause at offset 100 then starts after that
    // row instead of counting past 100 rows. An offset without a remembered position goes by
    // OFFSET.
    const auto position = _keysetContinuation && offset > 0
                              ? _positions.find(positionKey + std::to_string(offset))
                              : _positions.end();

    std::vector<SqlValue> parameters = q.parameters;
    SqliteStatement* statement = nullptr;
    if (position != _positions.end()) {
        statement = &q.afterPosition;
        parameters.emplace_back(position->second.created);
        parameters.emplace_back(position->second.objectId);
        parameters.emplace_back(std::int64_t{pageSize});
    } else {
        statement = &q.byOffset;
        parameters.emplace_back(std::int64_t{pageSize});
        parameters.emplace_back(offset);
    }
    // The statement is shared between finds, and one that threw midway left it stepped; resetting
    // first makes it fit to bind.
    statement->reset();
    statement->bind(parameters);

    // The answer is written straight from the rows.
    std::string page = "[";
    // Room for a page like the last one, so that it is not copied as it grows.
    page.reserve(std::min<std::size_t>(_lastPageSize, 1 << 20));
    std::int64_t rows = 0;
    Position last;
    while (statement->step()) {
        page += rows++ ? ",{" : "{";
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const Column& column = t.columns[i];
            const int index = static_cast<int>(i);
            if (i) {
                page += ',';
            }
            JsonText::appendString(page, column.name);
            page += ':';
            // SQLite's stored type picks the writer, and the column's kind then tells integers
            // apart: a stored 1 is written as true in a Boolean column, as 1 in a Number column
            // and as a $date object in a Date column.
            switch (statement->columnType(index)) {
            case SqliteStatement::Type::Null:
                page += "null";
                break;
            case SqliteStatement::Type::Integer: {
                const std::int64_t integer = statement->columnInt64(index);
                if (column.kind == ColumnKind::Date) {
                    page += "{\"$date\":\"";
                    page += DateText::formatIso(integer);
                    page += "\"}";
                } else if (column.kind == ColumnKind::Boolean) {
                    page += integer != 0 ? "true" : "false";
                } else {
                    JsonText::appendInteger(page, integer);
                }
                break;
            }
            case SqliteStatement::Type::Real:
                JsonText::appendReal(page, statement->columnDouble(index));
                break;
            case SqliteStatement::Type::Text:
                JsonText::appendString(page, statement->columnText(index));
                break;
            }
        }
        page += '}';
        // Columns 0 and 1 are objectId and created, by the order in which addTable adds them. The
        // id is copied because its view ends with the next step.
        last.created = statement->columnInt64(1);
        last.objectId = std::string(statement->columnText(0));
    }
    page += ']';
    statement->reset();
    _lastPageSize = page.size();

    // The key counts the rows that came back, not pageSize: offset 200 with 30 rows files the
    // position under 230. An empty page has no last row and leaves the positions alone. The used
    // position is erased before the possible clear, which would invalidate its iterator; asking
    // for the same page again then goes by OFFSET.
    if (_keysetContinuation && rows > 0) {
        if (position != _positions.end()) {
            _positions.erase(position);
        }
        // The positions come from outside requests too: keep only so many.
        if (_positions.size() >= 256) {
            _positions.clear();
        }
        _positions[positionKey + std::to_string(offset + rows)] = std::move(last);
    }
    return page;
}

std::size_t TableStore::upsert(const std::string& name, const std::string& json,
                               std::int64_t nowMilliseconds) {
    std::lock_guard lock(_mutex);
    Table& t = table(name);
    std::vector<Record> converted;
    // Kinds and new columns are worked out on a copy, so a bad record throws with the table and
    // its description as they were. The copy replaces the original after the transaction, so a
    // failed write leaves the description in step with the schema that was rolled back.
    Table extended = t;
    try {
        const Json records = parseJson(json);
        if (!records.is_array()) {
            throw BadRecord("the body is not a JSON array of records");
        }
        for (std::size_t i = 0; i < records.size(); ++i) {
            try {
                converted.push_back(convertRecord(records[i], false));
            } catch (const BadRecord& fault) {
                throw BadRecord("record " + std::to_string(i + 1) + ": " + fault.what());
            }
        }
        applyKinds(extended, converted);
    } catch (const BadRecord& fault) {
        throw Fault(400, fault.what());
    }

    forgetQueries();
    _database->transaction([&] {
        for (std::size_t i = t.columns.size(); i < extended.columns.size(); ++i) {
            _database->execute("ALTER TABLE \"" + t.sqlName + "\" ADD COLUMN \"" +
                               extended.columns[i].sqlName + "\"");
        }
        SqliteStatement insert = _database->prepare(insertSql(extended));
        SqliteStatement lookup =
            _database->prepare("SELECT \"c1\" FROM \"" + t.sqlName + "\" WHERE \"c0\" = ?");
        // created comes from the record, else from the row being replaced, else from
        // nowMilliseconds. updated is filled in when a row is replaced and the record does not
        // mention it; a new record without it stores null. An objectId that comes twice in one
        // call finds the row its first record wrote and replaces it, and both count in the result.
        for (Record& record : converted) {
            lookup.reset();
            lookup.bind({std::get<std::string>(valueOf(record, kObjectId)->value)});
            const bool replacing = lookup.step();
            const SqlValue replacedCreation = replacing ? lookup.column(0) : SqlValue{};
            lookup.reset();
            if (!valueOf(record, kCreated)) {
                record.emplace_back(
                    kCreated,
                    TypedValue{ColumnKind::Date, replacing ? replacedCreation : SqlValue{nowMilliseconds}});
            }
            if (replacing && !valueOf(record, kUpdated)) {
                record.emplace_back(kUpdated, TypedValue{ColumnKind::Date, nowMilliseconds});
            }
            insert.reset();
            insert.bind(rowValues(extended, record));
            insert.step();
        }
    });
    t = std::move(extended);
    forgetQueries();
    return converted.size();
}

} // namespace backendserver
