#include "MyBackendTableSync.h"

#include "MyCoreDataManager.h"

#include "backend/Client.h"
#include "foundation/DateFormatter.h"
#include "foundation/DispatchQueue.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "store/EntityDescription.h"
#include "store/ManagedObject.h"

#include <algorithm>
#include <deque>

namespace {

void post(const std::string& name) {
    ns::NotificationCenter::defaultCenter().postNotificationNameObject(name, nullptr);
}

// The record's `updated` if it has one, otherwise its `created`.
std::optional<ns::Date> candidateDateOf(const cd::ManagedObject& object) {
    if (auto updated = object.dateValueForKey("updated")) {
        return updated;
    }
    return object.dateValueForKey("created");
}

// Reads the store records of the page's identifiers in one go (those
// fetchOrCreateRecordOfType then asks for one by one).
void prefetchIdentifiers(const ns::Array& records, const std::string& type) {
    std::vector<std::string> identifiers;
    identifiers.reserve(records.size());
    for (const ns::Value& record : records) {
        std::string identifier = record["objectId"].stringValue();
        if (!identifier.empty()) {
            identifiers.push_back(std::move(identifier));
        }
    }
    MyCoreDataManager::instance()->prefetchEntitiesWithIDsWithType(identifiers, type);
}

} // namespace

void MyBackendTableSync::synchTableWithCompletion(const std::shared_ptr<const Step>& step,
                                                  Completion completion) {
    auto table = backend::Client::sharedInstance().persistenceService().of(step->table);
    auto query = backend::QueryBuilder::create();
    query->setPageSize(PageSize);
    std::optional<ns::Date> lastDate = step->getLastUpdate();
    if (lastDate) {
        query->setWhereClause(whereClauseForDate(*lastDate));
    }
    requestPageWithQueryOnTableWithLastDate(step, std::move(completion), query, table, lastDate);
}

namespace {
int maximumPagesAhead = MyBackendTableSync::DefaultPagesAhead;
} // namespace

int MyBackendTableSync::pagesAhead() {
    return maximumPagesAhead;
}

void MyBackendTableSync::setPagesAhead(int pages) {
    maximumPagesAhead = std::max(1, pages);
}

// A find sent ahead of its turn. Its answer waits here until the engine
// takes it; the handlers then run once, on the main queue, as if the find
// had been sent at that moment. An answer never taken is dropped.
class MyBackendTableSync::EarlyPage : public std::enable_shared_from_this<EarlyPage> {
public:
    static std::shared_ptr<EarlyPage> send(const std::shared_ptr<backend::Table>& table,
                                           const std::shared_ptr<backend::QueryBuilder>& query) {
        auto early = std::make_shared<EarlyPage>();
        table->find(
            query,
            [early](ns::Array& records) {
                early->_records = std::move(records);
                early->arrive();
            },
            [early](const std::shared_ptr<backend::Fault>& fault) {
                early->_fault = fault;
                early->arrive();
            });
        return early;
    }

    ~EarlyPage() { freeRecords(); }

    void take(backend::Table::ResponseHandler response, backend::Table::FaultHandler fault) {
        _response = std::move(response);
        _faultHandler = std::move(fault);
        _taken = true;
        if (_arrived) {
            ns::DispatchQueue::main().async([self = shared_from_this()] { self->deliver(); });
        }
    }

private:
    void arrive() {
        _arrived = true;
        if (_taken) {
            deliver();
        }
    }

    void deliver() {
        auto response = std::move(_response);
        auto fault = std::move(_faultHandler);
        _response = nullptr;
        _faultHandler = nullptr;
        if (_fault) {
            if (fault) {
                fault(_fault);
            }
        } else if (response) {
            response(_records);
        }
        freeRecords();
    }

    // A page is some thousand allocations, made by the thread that read it:
    // freed there too, off the main thread.
    void freeRecords() {
        if (!_records.empty()) {
            ns::DispatchQueue::global().async([records = std::move(_records)] {});
            _records.clear();
        }
    }

    ns::Array _records;
    std::shared_ptr<backend::Fault> _fault;
    backend::Table::ResponseHandler _response;
    backend::Table::FaultHandler _faultHandler;
    bool _arrived = false;
    bool _taken = false;
};

// What the pages of one table step share: the date the step started from,
// the newest date seen so far, whether a page was written, the builder of
// the next find to send, the finds on their way (in offset order) and how
// many may be.
struct MyBackendTableSync::Paging {
    std::optional<ns::Date> startDate;
    std::optional<ns::Date> newestDate;
    bool wrotePage = false;
    std::shared_ptr<backend::QueryBuilder> query;
    std::shared_ptr<backend::Table> table;
    std::deque<std::shared_ptr<EarlyPage>> onTheirWay;
    size_t window = 1;

    // Sends the find the builder describes, then moves the builder on.
    void sendNext() {
        onTheirWay.push_back(EarlyPage::send(table, query));
        query->prepareNextPage();
    }
};

void MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(
    const std::shared_ptr<const Step>& step, Completion completion,
    const std::shared_ptr<backend::QueryBuilder>& query, const std::shared_ptr<backend::Table>& table,
    const std::optional<ns::Date>& lastDate) {
    auto paging = std::make_shared<Paging>();
    paging->startDate = lastDate;
    paging->newestDate = lastDate;
    paging->query = query;
    paging->table = table;
    paging->sendNext();
    handleNextPage(step, std::move(completion), std::move(paging));
}

void MyBackendTableSync::handleNextPage(const std::shared_ptr<const Step>& step, Completion completion,
                                        std::shared_ptr<Paging> paging) {
    std::shared_ptr<EarlyPage> page = std::move(paging->onTheirWay.front());
    paging->onTheirWay.pop_front();
    auto response = [step, completion, paging](const ns::Array& records) {
        ns::Log("Successfully retrieved %lu %@ objects", static_cast<unsigned long>(records.size()),
                step->table);
        if (records.empty()) {
            // Finds sent past the table's end are left to come back unheard.
            paging->onTheirWay.clear();
            if (paging->wrotePage) {
                step->saveLastUpdate(paging->newestDate);
            }
            if (completion) {
                completion(nullptr);
            }
            post(step->completedNotification);
            return;
        }
        // Further pages are asked for now, while this one is written: the
        // next one after any page with records; after a full page as many as
        // the window holds, which grows by one per full page up to
        // pagesAhead() (so that connections are opened a few at a time, and
        // a small table is not asked far past its end). A shorter page is
        // normally followed by the empty page that ends the table.
        if (records.size() >= static_cast<size_t>(PageSize)) {
            paging->window = std::min(paging->window + 1, static_cast<size_t>(pagesAhead()));
        }
        while (paging->onTheirWay.size() <
               (records.size() >= static_cast<size_t>(PageSize) ? paging->window : 1)) {
            paging->sendNext();
        }

        if (!step->recordType.empty()) {
            prefetchIdentifiers(records, step->recordType);
        }
        std::optional<ns::Date> lastCreated;
        for (const ns::Value& record : records) {
            const ns::Value& created = record["created"];
            lastCreated = created.isDate() ? std::optional<ns::Date>(created.asDate()) : std::nullopt;
            auto object = step->writeRecord(record.asDictionary());
            if (!object) {
                continue;
            }
            auto candidate = candidateDateOf(*object);
            if (candidate && paging->newestDate && *candidate > *paging->newestDate) {
                paging->newestDate = candidate;
            }
        }
        paging->wrotePage = true;
        step->saveLastUpdate(pagingDate(paging->startDate, paging->newestDate, lastCreated));
        MyCoreDataManager::instance()->save();
        handleNextPage(step, completion, paging);
    };
    auto fault = [step, completion, paging](const std::shared_ptr<backend::Fault>& fault) {
        // Nothing past the page that failed is written.
        paging->onTheirWay.clear();
        ns::Log("Error: %@", fault->message());
        if (completion) {
            completion(ns::Error::emptyError());
        }
        post(step->errorNotification);
    };
    page->take(std::move(response), std::move(fault));
}

std::optional<ns::Date> MyBackendTableSync::pagingDate(const std::optional<ns::Date>& startDate,
                                                       const std::optional<ns::Date>& newestDate,
                                                       const std::optional<ns::Date>& lastCreated) {
    if (!newestDate) {
        return newestDate;
    }
    if (!lastCreated) {
        return startDate;
    }
    ns::Date date = std::min(*newestDate, lastCreated->dateByAddingTimeInterval(-1));
    if (startDate && date < *startDate) {
        date = *startDate;
    }
    return date;
}

std::string MyBackendTableSync::whereClauseForDate(const ns::Date& date) {
    // A fixed POSIX locale on the Gregorian calendar, so that the digits and
    // the calendar the backend reads never follow the device's settings.
    ns::DateFormatter formatter;
    formatter.setDateFormat("MM/dd/yyyy HH:mm:ss");
    if (auto utc = ns::TimeZone::timeZoneWithName("UTC")) {
        formatter.setTimeZone(*utc);
    }
    formatter.setLocale(ns::Locale::localeWithLocaleIdentifier("en_US_POSIX"));
    std::string text = formatter.stringFromDate(date);
    // Not strictly later: a record stamped in the very second of the date
    // would otherwise never come. Those of that second come again and are
    // written in place by their identifier.
    return ns::format("created >= '%@' OR updated >= '%@' ", text, text);
}

std::shared_ptr<cd::ManagedObject> MyBackendTableSync::fetchOrCreateRecordOfType(const ns::Dictionary& record,
                                                                                 const std::string& type) {
    auto it = record.find("objectId");
    std::string identifier = it == record.end() ? std::string() : it->second.stringValue();
    if (identifier.empty()) {
        // Without an identifier the record would match the local rows that
        // have none (the last-update dates) and overwrite them.
        ns::Log("Record of %@ without an objectId not written", type);
        return nullptr;
    }
    return MyCoreDataManager::instance()->fetchOrCreateEntityWithIDWithType(identifier, type);
}

void MyBackendTableSync::setValueOfRecord(cd::ManagedObject& object, ns::Value value,
                                          const std::string& attribute) {
    const bool given = !value.isNull();
    object.setValueForKey(std::move(value), attribute);
    if (given && !object.hasValueForKey(attribute)) {
        ns::Log("Record %@ of %@: the value of %@ does not fit the attribute and is left empty",
                object.valueForKey("entityID"), object.entity() ? object.entity()->name() : std::string(),
                attribute);
    }
}
