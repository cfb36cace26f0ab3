#include "MyBackendTableSync.h"

#include "MyCoreDataManager.h"

#include "backend/Client.h"
#include "foundation/DateFormatter.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "store/EntityDescription.h"
#include "store/ManagedObject.h"

namespace {

void post(const std::string& name) { ns::NotificationCenter::defaultCenter().postNotificationNameObject(name, nullptr); }

// The record's `updated` if it has one, otherwise its `created`.
std::optional<ns::Date> candidateDateOf(const cd::ManagedObject& object) {
    if (auto updated = object.dateValueForKey("updated")) {
        return updated;
    }
    return object.dateValueForKey("created");
}

} // namespace

void MyBackendTableSync::synchTableWithCompletion(const std::shared_ptr<const Step>& step, Completion completion) {
    auto table = backend::Client::sharedInstance().persistenceService().of(step->table);
    auto query = backend::QueryBuilder::create();
    query->setPageSize(PageSize);
    std::optional<ns::Date> lastDate = step->getLastUpdate();
    if (lastDate) {
        query->setWhereClause(whereClauseForDate(*lastDate));
    }
    requestPageWithQueryOnTableWithLastDate(step, std::move(completion), query, table, lastDate);
}

void MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(const std::shared_ptr<const Step>& step,
                                                                 Completion completion,
                                                                 const std::shared_ptr<backend::QueryBuilder>& query,
                                                                 const std::shared_ptr<backend::Table>& table,
                                                                 const std::optional<ns::Date>& lastDate) {
    auto newestDate = std::make_shared<std::optional<ns::Date>>(lastDate);
    table->find(
        query,
        [step, completion, query, table, newestDate](const ns::Array& records) {
            ns::Log("Successfully retrieved %lu %@ objects", static_cast<unsigned long>(records.size()), step->table);
            if (records.empty()) {
                if (completion) {
                    completion(nullptr);
                }
                post(step->completedNotification);
                return;
            }
            for (const ns::Value& record : records) {
                auto object = step->writeRecord(record.asDictionary());
                if (!object) {
                    continue;
                }
                auto candidate = candidateDateOf(*object);
                if (candidate && *newestDate && *candidate > **newestDate) {
                    *newestDate = candidate;
                }
            }
            step->saveLastUpdate(*newestDate);
            MyCoreDataManager::instance()->save();
            requestPageWithQueryOnTableWithLastDate(step, completion, query->prepareNextPage(), table, *newestDate);
        },
        [step, completion](const std::shared_ptr<backend::Fault>& fault) {
            ns::Log("Error: %@", fault->message());
            if (completion) {
                completion(ns::Error::emptyError());
            }
            post(step->errorNotification);
        });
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

void MyBackendTableSync::setValueOfRecord(cd::ManagedObject& object, const ns::Value& value,
                                          const std::string& attribute) {
    object.setValueForKey(value, attribute);
    if (!value.isNull() && object.valueForKey(attribute).isNull()) {
        ns::Log("Record %@ of %@: the value of %@ does not fit the attribute and is left empty",
                object.valueForKey("entityID"), object.entity() ? object.entity()->name() : std::string(),
                attribute);
    }
}
