/*
 * Runs one SQLite statement: values are bound, step moves from row to row, the column readers
 * fetch from the current row, and reset makes the statement ready for new values. Bind failures
 * are held in bindError_ until a step reports them. Errors are recorded in the Database, which is
 * held by reference and so must outlive the statement.
 */
#include "store/Statement.h"

#include "store/Database.h"

#include <sqlite3.h>

namespace cd {

Statement::Statement(Database& database, sqlite3_stmt* statement)
    : database_(database), statement_(statement) {}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

// Keeps the first failure only, so a later bind, good or bad, does not hide it.
void Statement::checkBind(int rc) {
    if (rc != SQLITE_OK && bindError_ == 0)
        bindError_ = rc;
}

void Statement::bindNull(int index) {
    checkBind(sqlite3_bind_null(statement_, index));
}

void Statement::bindInt64(int index, int64_t value) {
    checkBind(sqlite3_bind_int64(statement_, index, value));
}

void Statement::bindDouble(int index, double value) {
    checkBind(sqlite3_bind_double(statement_, index, value));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns, so the caller may free
// them at once.
void Statement::bindText(int index, std::string_view value) {
    checkBind(
        sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::bindTextUncopied(int index, std::string_view value) {
    checkBind(sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8));
}

namespace {
// A zero-length blob is still a blob, not NULL.
const uint8_t emptyBlob = 0;
} // namespace

// SQLite binds NULL for a null pointer, which an empty buffer may well have, so a zero length is
// bound with the address of emptyBlob instead.
void Statement::bindBlob(int index, const void* bytes, size_t length) {
    checkBind(sqlite3_bind_blob64(statement_, index, length ? bytes : &emptyBlob, length, SQLITE_TRANSIENT));
}

void Statement::bindBlobUncopied(int index, const void* bytes, size_t length) {
    // emptyBlob has static lifetime, so it is fit for a bind without a copy.
    checkBind(sqlite3_bind_blob64(statement_, index, length ? bytes : &emptyBlob, length, SQLITE_STATIC));
}

Statement::Result Statement::step() {
    // The statement is not run with a parameter missing; further steps fail in the same way until
    // reset.
    if (bindError_ != 0) {
        database_.recordError(bindError_,
                              std::string("cannot bind parameter: ") + sqlite3_errstr(bindError_));
        return Result::Error;
    }
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return Result::Row;
    if (rc == SQLITE_DONE)
        return Result::Done;
    database_.recordError(rc);
    return Result::Error;
}

bool Statement::run() {
    Result result;
    while ((result = step()) == Result::Row) {
    }
    // The result is already held in a local and any error recorded by step, so the reset loses
    // neither.
    reset();
    return result == Result::Done;
}

// sqlite3_reset keeps the bindings, so they are cleared separately; this also drops pointers to
// uncopied bytes. Its return code is ignored because it repeats the failure of the last step.
void Statement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    bindError_ = 0;
}

int Statement::columnCount() const {
    return sqlite3_column_count(statement_);
}

std::string Statement::columnName(int column) const {
    const char* name = sqlite3_column_name(statement_, column);
    return name ? name : "";
}

// To be asked before a value is read, since a read that converts the value leaves SQLite's answer
// undefined.
Statement::ColumnType Statement::columnType(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return ColumnType::Integer;
    case SQLITE_FLOAT:
        return ColumnType::Real;
    case SQLITE_TEXT:
        return ColumnType::Text;
    case SQLITE_BLOB:
        return ColumnType::Blob;
    default:
        return ColumnType::Null;
    }
}

int64_t Statement::columnInt64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double Statement::columnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string Statement::columnText(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    // Asked after the text, because that call may convert the value and the length must be that of
    // the UTF-8 form. Using it keeps NUL bytes inside the text.
    int length = sqlite3_column_bytes(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length))
                : std::string();
}

std::string_view Statement::columnTextView(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    int length = sqlite3_column_bytes(statement_, column);
    return text ? std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(length))
                : std::string_view();
}

std::vector<uint8_t> Statement::columnBlob(int column) const {
    const void* bytes = sqlite3_column_blob(statement_, column);
    int length = sqlite3_column_bytes(statement_, column);
    // NULL and a zero-length blob both give an empty vector; columnType tells them apart.
    if (!bytes || length <= 0)
        return {};
    auto begin = static_cast<const uint8_t*>(bytes);
    return std::vector<uint8_t>(begin, begin + length);
}

} // namespace cd
