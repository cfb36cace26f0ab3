#pragma once

#include "backend/Fault.h"
#include "backend/QueryBuilder.h"
#include "foundation/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace backend {

// A handle on one table of the service's persistence.
class Table {
public:
    // One page of records, each keyed by column name, dates as ns::Date and
    // the record's identifier under "objectId".
    using ResponseHandler = std::function<void(const ns::Array& records)>;
    using FaultHandler = std::function<void(const std::shared_ptr<Fault>& fault)>;

    explicit Table(std::string name);

    const std::string& name() const { return _name; }

    // Asks for the page the builder describes as it is now and returns at
    // once. Later exactly one handler is called, on the main queue: the
    // response handler with the page, or the fault handler.
    void find(const std::shared_ptr<QueryBuilder>& query, ResponseHandler response, FaultHandler fault) const;

private:
    std::string _name;
};

} // namespace backend
