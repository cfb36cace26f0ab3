/*
 * Runs BEGIN on construction and ends with one COMMIT or ROLLBACK; once active_ is false, later
 * calls send nothing to the database.
 */
#include "store/Transaction.h"

#include "store/Database.h"

namespace cd {

Transaction::Transaction(Database& database, Kind kind) : database_(database) {
    active_ = database_.execute(kind == Kind::Immediate ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
    rollback();
}

bool Transaction::commit() {
    if (!active_)
        return false;
    if (!database_.execute("COMMIT")) {
        // A COMMIT that fails can leave the transaction open in the database, so it is ended here.
        rollback();
        return false;
    }
    active_ = false;
    return true;
}

void Transaction::rollback() {
    if (!active_)
        return;
    active_ = false;
    // Keep the error that made the caller give up, not the rollback's.
    int code = database_.lastErrorCode();
    std::string message = database_.lastErrorMessage();
    database_.execute("ROLLBACK");
    database_.recordError(code, message);
}

} // namespace cd
