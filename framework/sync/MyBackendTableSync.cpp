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

// What the pages of one table step share: the date the step started from,
// the newest date seen so far, and whether a page was written.
struct MyBackendTableSync::Paging {
    std::optional<ns::Date> startDate;
    std::optional<ns::Date> newestDate;
    bool wrotePage = false;
};

// A find sent ahead of its turn. Its answer waits here until the engine
// takes it; the handlers then run once, on the main queue, as if the find
// had been sent at that moment.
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
            // A page is some thousand allocations, made by the thread that
            // read it: freed there too, off the main thread.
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

void MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(
    const std::shared_ptr<const Step>& step, Completion completion,
    const std::shared_ptr<backend::QueryBuilder>& query, const std::shared_ptr<backend::Table>& table,
    const std::optional<ns::Date>& lastDate) {
    requestPage(step, std::move(completion), query, table,
                std::make_shared<Paging>(Paging{lastDate, lastDate}), nullptr);
}

void MyBackendTableSync::requestPage(const std::shared_ptr<const Step>& step, Completion completion,
                                     const std::shared_ptr<backend::QueryBuilder>& query,
                                     const std::shared_ptr<backend::Table>& table,
                                     std::shared_ptr<Paging> paging, std::shared_ptr<EarlyPage> early) {
    auto response = [step, completion, query, table, paging](const ns::Array& records) {
        ns::Log("Successfully retrieved %lu %@ objects", static_cast<unsigned long>(records.size()),
                step->table);
        if (records.empty()) {
            if (paging->wrotePage) {
                step->saveLastUpdate(paging->newestDate);
            }
            if (completion) {
                completion(nullptr);
            }
            post(step->completedNotification);
            return;
        }
        // The next page is asked for now, while this one is written (the
        // find reads the query when it is sent, so the builder moves on here).
        auto next = query->prepareNextPage();
        auto nextPage = EarlyPage::send(table, next);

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
        requestPage(step, completion, next, table, paging, nextPage);
    };
    auto fault = [step, completion](const std::shared_ptr<backend::Fault>& fault) {
        ns::Log("Error: %@", fault->message());
        if (completion) {
            completion(ns::Error::emptyError());
        }
        post(step->errorNotification);
    };
    if (early) {
        early->take(std::move(response), std::move(fault));
    } else {
        table->find(query, std::move(response), std::move(fault));
    }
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
    return ns::format("created > '%@' OR updated > '%@' ", text, text);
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
