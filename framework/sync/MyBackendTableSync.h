#pragma once

#include "MyNetworkAdapter.h"

#include "backend/QueryBuilder.h"
#include "backend/Table.h"
#include "foundation/Date.h"
#include "foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cd {
class ManagedObject;
}

// The table sync engine that every step of a backend adapter's chain runs:
// asks one table for its records created or updated after the table's last
// update date, 100 a page, writes each record into the store by its object
// identifier, moves the last update date to the newest record seen and
// commits after every page, until a page comes back empty. Main thread only.
class MyBackendTableSync {
public:
    using Completion = MyNetworkAdapter::Completion;

    static constexpr int PageSize = 100;

    // What one table step needs: the table, its last-update date, its record
    // writer and its notifications.
    struct Step {
        std::string table;
        std::function<std::optional<ns::Date>()> getLastUpdate;
        std::function<void(const std::optional<ns::Date>&)> saveLastUpdate;
        // Writes the record into the store without saving; answers the store record.
        std::function<std::shared_ptr<cd::ManagedObject>(const ns::Dictionary&)> writeRecord;
        std::string completedNotification;
        std::string errorNotification;
    };

    // The table step: builds the first page's query and sends it. The
    // completion gets no error once the table is done, the empty error on a
    // fault.
    static void synchTableWithCompletion(const std::shared_ptr<const Step>& step, Completion completion);

    // One page request and the handling of its answer, then the next page.
    static void requestPageWithQueryOnTableWithLastDate(const std::shared_ptr<const Step>& step, Completion completion,
                                                        const std::shared_ptr<backend::QueryBuilder>& query,
                                                        const std::shared_ptr<backend::Table>& table,
                                                        const std::optional<ns::Date>& lastDate);

    // "created > '<date>' OR updated > '<date>' " with the date written
    // MM/dd/yyyy HH:mm:ss in UTC (whole seconds; the fraction is dropped).
    static std::string whereClauseForDate(const ns::Date& date);

    // Helpers of the record writers. The store record fetched or created by
    // the record's objectId (a number is taken as its text); empty, and
    // logged, when the record has no usable identifier.
    static std::shared_ptr<cd::ManagedObject> fetchOrCreateRecordOfType(const ns::Dictionary& record,
                                                                       const std::string& type);
    // Sets the attribute to the value. A value of another kind than the
    // attribute's is converted where that is plain (a number for a text);
    // otherwise the attribute is left empty and one line is logged, so that
    // the page's save does not fail over it.
    static void setValueOfRecord(cd::ManagedObject& object, const ns::Value& value, const std::string& attribute);
};
