#pragma once

namespace cd {

class Database;

// A transaction on a Database for the object's lifetime: begun on
// construction, rolled back on destruction unless committed.
class Transaction {
public:
    enum class Kind { Deferred, Immediate };

    explicit Transaction(Database& database, Kind kind = Kind::Immediate);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Whether the transaction began (and is not yet committed or rolled back).
    bool isActive() const { return active_; }
    // False when it was not active or the commit failed (then it is rolled back).
    bool commit();
    void rollback();

private:
    Database& database_;
    bool active_ = false;
};

} // namespace cd
