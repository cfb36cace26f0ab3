#include "TableStore.h"

#include "DateText.h"
#include "Fault.h"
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

struct TableStore::Table {
    std::string name;
    std::string sqlName;
    std::vector<Column> columns; // objectId, created, updated first
    std::map<std::string, std::size_t> byName;

    const Column* column(const std::string& columnName) const {
        const auto it = byName.find(columnName);
        return it == byName.end() ? nullptr : &columns[it->second];
    }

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
            const auto date = DateText::parseIso(value["$date"].get<std::string>());
            if (!date) {
                throw BadRecord("'" + key + "' is not a date of the form 2024-05-01T10:00:00.000Z");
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
    const auto objectId = record.find(kObjectId);
    if (objectId == record.end() || !objectId->is_string() || objectId->get<std::string>().empty()) {
        throw BadRecord("no objectId text");
    }
    Record converted;
    for (auto it = record.begin(); it != record.end(); ++it) {
        converted.emplace_back(it.key(), convertValue(it.key(), it.value()));
    }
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
void applyKinds(TableStore::Table& table, const std::vector<Record>& records) {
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
                throw BadRecord("record " + std::to_string(i + 1) + ": column '" + key + "' holds " +
                                columnKindName(column.kind) + " values, not " + columnKindName(value.kind));
            }
            column.kind = value.kind;
        }
    }
}

std::vector<SqlValue> rowValues(const TableStore::Table& table, const Record& record) {
    std::vector<SqlValue> values(table.columns.size());
    for (const auto& [key, value] : record) {
        values[table.byName.at(key)] = value.value;
    }
    return values;
}

std::string insertSql(const TableStore::Table& table) {
    std::string names, marks;
    for (const Column& column : table.columns) {
        names += (names.empty() ? "\"" : ", \"") + column.sqlName + "\"";
        marks += marks.empty() ? "?" : ", ?";
    }
    return "INSERT OR REPLACE INTO \"" + table.sqlName + "\" (" + names + ") VALUES (" + marks + ")";
}

Json toJson(const Column& column, const SqlValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return nullptr;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        switch (column.kind) {
        case ColumnKind::Date:
            return Json{{"$date", DateText::formatIso(*integer)}};
        case ColumnKind::Boolean:
            return *integer != 0;
        default:
            return *integer;
        }
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return *real;
    }
    return std::get<std::string>(value);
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
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            throw std::runtime_error(file.string() + ": cannot be read");
        }
        try {
            addTable(file.stem().string(), text.str());
        } catch (const std::exception& fault) {
            throw std::runtime_error(file.string() + ": " + fault.what());
        }
    }
}

void TableStore::addTable(const std::string& name, const std::string& json) {
    std::lock_guard lock(_mutex);
    if (!isTableName(name)) {
        throw std::runtime_error("'" + name + "' is not a table name ([A-Za-z_][A-Za-z0-9_]*)");
    }
    if (_tables.count(name)) {
        throw std::runtime_error("table " + name + " exists already");
    }
    const Json records = parseJson(json);
    if (!records.is_array()) {
        throw std::runtime_error("not a JSON array of records");
    }
    std::vector<Record> converted;
    std::set<std::string> objectIds;
    for (std::size_t i = 0; i < records.size(); ++i) {
        try {
            converted.push_back(convertRecord(records[i], true));
        } catch (const BadRecord& fault) {
            throw std::runtime_error("record " + std::to_string(i + 1) + ": " + fault.what());
        }
        if (!objectIds.insert(records[i][kObjectId].get<std::string>()).second) {
            throw std::runtime_error("record " + std::to_string(i + 1) + ": objectId " +
                                     records[i][kObjectId].get<std::string>() + " appears twice");
        }
    }

    auto table = std::make_unique<Table>();
    table->name = name;
    table->sqlName = "t" + std::to_string(_tables.size());
    table->addColumn(kObjectId, ColumnKind::Text);
    table->addColumn(kCreated, ColumnKind::Date);
    table->addColumn(kUpdated, ColumnKind::Date);
    applyKinds(*table, converted);

    // Only c0 and c1 have a declared type; the others keep every value as it
    // is bound (no type affinity), so texts stay texts and numbers numbers.
    std::string schema =
        "CREATE TABLE \"" + table->sqlName + "\" (\"c0\" TEXT PRIMARY KEY, \"c1\" INTEGER NOT NULL";
    for (std::size_t i = 2; i < table->columns.size(); ++i) {
        schema += ", \"" + table->columns[i].sqlName + "\"";
    }
    schema += ")";
    _database->execute(schema);
    _database->execute("CREATE INDEX \"" + table->sqlName + "_order\" ON \"" + table->sqlName +
                       "\" (\"c1\", \"c0\")");
    _database->transaction([&] {
        SqliteStatement insert = _database->prepare(insertSql(*table));
        for (const Record& record : converted) {
            insert.reset();
            insert.bind(rowValues(*table, record));
            insert.step();
        }
    });
    _tables.emplace(name, std::move(table));
}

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

std::string TableStore::find(const std::string& name, const std::optional<std::string>& where, int pageSize,
                             std::int64_t offset) const {
    std::lock_guard lock(_mutex);
    const Table& t = table(name);
    const WhereClause clause = WhereClause::parse(where.value_or(""));
    WhereClause::Sql condition =
        clause.toSql([&t](const std::string& columnName) { return t.column(columnName); });

    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        sql += (i ? ", \"" : "\"") + t.columns[i].sqlName + "\"";
    }
    sql += " FROM \"" + t.sqlName + "\"";
    if (!condition.text.empty()) {
        sql += " WHERE " + condition.text;
    }
    sql += " ORDER BY \"c1\", \"c0\" LIMIT ? OFFSET ?";
    condition.parameters.emplace_back(std::int64_t{pageSize});
    condition.parameters.emplace_back(offset);

    SqliteStatement query = _database->prepare(sql);
    query.bind(condition.parameters);
    Json page = Json::array();
    while (query.step()) {
        Json record = Json::object();
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            record[t.columns[i].name] = toJson(t.columns[i], query.column(static_cast<int>(i)));
        }
        page.push_back(std::move(record));
    }
    return page.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::size_t TableStore::upsert(const std::string& name, const std::string& json,
                               std::int64_t nowMilliseconds) {
    std::lock_guard lock(_mutex);
    Table& t = table(name);
    std::vector<Record> converted;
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

    _database->transaction([&] {
        for (std::size_t i = t.columns.size(); i < extended.columns.size(); ++i) {
            _database->execute("ALTER TABLE \"" + t.sqlName + "\" ADD COLUMN \"" +
                               extended.columns[i].sqlName + "\"");
        }
        SqliteStatement insert = _database->prepare(insertSql(extended));
        SqliteStatement lookup =
            _database->prepare("SELECT \"c1\" FROM \"" + t.sqlName + "\" WHERE \"c0\" = ?");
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
    return converted.size();
}

} // namespace backendserver
