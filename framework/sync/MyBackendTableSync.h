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
// identifier, moves the last update date on and commits after every page,
// until a page comes back empty. Main thread only.
//
// The clause asks for the records created or updated at the date's whole
// second or later: those of that very second come again on the next run and
// are written in place, and none stamped within it is missed.
//
// The date stored after a page is one that no record still to come can fall
// behind (the backend sends records in `created` order): the newest date
// seen, but at most the page's last `created` less one second. A run stopped
// before the table's end therefore loses nothing; the empty page that ends
// the table stores the newest date seen.
//
// Pages are asked for ahead of their turn, while a page is written: the next
// offset after any page with records, and after full pages a window of
// finds on their way that grows by one per full page up to pagesAhead(), all
// with the first page's clause at the offsets the paging reaches. The
// answers are handled strictly in offset order, each only after the page
// before it is written, its date stored and the store saved; after the empty
// page or a fault, the finds still on their way are dropped unheard, so
// nothing past the page that ended the table is written.
class MyBackendTableSync {
public:
    using Completion = MyNetworkAdapter::Completion;

    static constexpr int PageSize = 100;
    // Finds on their way at most while a table pages.
    static constexpr int DefaultPagesAhead = 8;
    static int pagesAhead();
    // At least 1: one find ahead, sent as each page with records arrives.
    static void setPagesAhead(int pages);

    // What one table step needs: the table, its last-update date, its record
    // writer and its notifications.
    struct Step {
        std::string table;
        // The store entity the writer fetches or creates its records of, by
        // objectId: a page's identifiers are read from the store in one go
        // before its records are written. None: each is read on its own.
        std::string recordType;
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
    static void requestPageWithQueryOnTableWithLastDate(const std::shared_ptr<const Step>& step,
                                                        Completion completion,
                                                        const std::shared_ptr<backend::QueryBuilder>& query,
                                                        const std::shared_ptr<backend::Table>& table,
                                                        const std::optional<ns::Date>& lastDate);

    // The date to store after a page: the newest date seen, but no later than
    // a second before the page's last `created`, nor earlier than the date
    // the table step started from.
    static std::optional<ns::Date> pagingDate(const std::optional<ns::Date>& startDate,
                                              const std::optional<ns::Date>& newestDate,
                                              const std::optional<ns::Date>& lastCreated);

    // "created >= '<date>' OR updated >= '<date>' " with the date written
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
    static void setValueOfRecord(cd::ManagedObject& object, ns::Value value, const std::string& attribute);

    struct Paging;
    class EarlyPage;

private:
    // Takes the answer of the first find on its way: writes the page, sends
    // further finds, and goes on with the next answer.
    static void handleNextPage(const std::shared_ptr<const Step>& step, Completion completion,
                               std::shared_ptr<Paging> paging);
};
