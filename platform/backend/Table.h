#pragma once

#include "backend/AnswerLimits.h"
#include "backend/Fault.h"
#include "backend/QueryBuilder.h"
#include "foundation/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace backend {

// A handle on one table of the service's persistence.
class Table {
public:
    // One page of records, each keyed by column name, dates as ns::Date and
    // the record's identifier under "objectId". The page is the handler's
    // to keep (by moving it away).
    using ResponseHandler = std::function<void(ns::Array& records)>;

    // The limits of one answer (AnswerLimits.h).
    static constexpr int64_t MaximumAnswerLength = backend::MaximumAnswerLength;
    static constexpr int MaximumAnswerDepth = backend::MaximumAnswerDepth;
    using FaultHandler = std::function<void(const std::shared_ptr<Fault>& fault)>;

    explicit Table(std::string name);

    const std::string& name() const { return _name; }

    // Asks for the page the builder describes as it is now and returns at
    // once. Later exactly one handler is called, on the main queue: the
    // response handler with the page, or the fault handler.
    //
    // The application id and API key go only to the host address's own
    // origin: over https, or over plain http to this machine (any other
    // plain-http host is refused with a fault naming the setting); a redirect
    // to another scheme, host or port is not followed and fails the find.
    // An answer longer than MaximumAnswerLength or nesting deeper than
    // MaximumAnswerDepth fails it too.
    void find(const std::shared_ptr<QueryBuilder>& query, ResponseHandler response, FaultHandler fault) const;

private:
    std::string _name;
};

} // namespace backend
