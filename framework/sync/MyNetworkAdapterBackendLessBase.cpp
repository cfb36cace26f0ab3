/*
 * Copies the rows of the backend's constants table into store records and supplies the links that
 * join table syncs into one chain. A step bundles the callbacks and notification names that
 * MyBackendTableSync works with; the full sync and the single-page request both take theirs from
 * constantsStep, so they share one last-update date and one writer. Control passes from table to
 * table through completions: continuation goes on only after a success, and chainEnd closes the
 * run. The adapter keeps no sync state itself, as dates live in MyUpdateManager and records in the
 * store.
 */
#include "MyNetworkAdapterBackendLessBase.h"

#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyUpdateManager.h"
#include "MyUtils.h"

#include "foundation/NotificationCenter.h"

void MyNetworkAdapterBackendLessBase::initialize() {}

// On success the completion is not called here, so next has to carry its own copy if the run is to
// report its end. An empty completion just drops the error, but next must be callable: it is
// invoked unchecked.
MyNetworkAdapter::Completion MyNetworkAdapterBackendLessBase::continuation(Completion completion,
                                                                           std::function<void()> next) {
    return [completion = std::move(completion),
            next = std::move(next)](const std::shared_ptr<ns::Error>& error) {
        if (error) {
            if (completion) {
                completion(error);
            }
            return;
        }
        next();
    };
}

// The incoming error is not looked at: whatever the last step reports, the notification goes out
// first and the completion then gets null.
MyNetworkAdapter::Completion MyNetworkAdapterBackendLessBase::chainEnd(Completion completion) {
    return [completion = std::move(completion)](const std::shared_ptr<ns::Error>&) {
        ns::NotificationCenter::defaultCenter().postNotificationNameObject("EVENT_SYNCH_BASE_DATA_COMPLETED",
                                                                           nullptr);
        if (completion) {
            completion(nullptr);
        }
    };
}

std::shared_ptr<const MyBackendTableSync::Step>
MyNetworkAdapterBackendLessBase::tableStep(const std::string& table, const std::string& recordType,
                                           std::function<std::optional<ns::Date>()> getLastUpdate,
                                           std::function<void(const std::optional<ns::Date>&)> saveLastUpdate,
                                           Writer writer, const std::string& event) {
    auto step = std::make_shared<MyBackendTableSync::Step>();
    step->table = table;
    step->recordType = recordType;
    step->getLastUpdate = std::move(getLastUpdate);
    step->saveLastUpdate = std::move(saveLastUpdate);
    step->writeRecord = std::move(writer);
    // The event is only the middle part of the name: "CONSTANTS" gives
    // "EVENT_SYNCH_CONSTANTS_COMPLETED" here and "EVENT_SYNCH_CONSTANTS_ERROR" below.
    step->completedNotification = "EVENT_SYNCH_" + event + "_COMPLETED";
    step->errorNotification = "EVENT_SYNCH_" + event + "_ERROR";
    return step;
}

std::shared_ptr<const MyBackendTableSync::Step> MyNetworkAdapterBackendLessBase::constantsStep() {
    // The writer's copy of this pointer keeps the adapter alive for as long as the step exists.
    // shared_from_this throws when no shared_ptr owns the adapter, so this can't be called from a
    // constructor.
    auto self = shared_from_this();
    return tableStep(
        "BK_CONSTANTS", "MyConstants", [] { return MyUpdateManager::instance()->getLastUpdate_Constants(); },
        [](const std::optional<ns::Date>& date) {
            MyUpdateManager::instance()->saveLastUpdate_Constants(date);
        },
        [self](const ns::Dictionary& record) {
            // Passing false leaves the record unsaved, so a page of rows doesn't cost one store
            // save per row; saving is up to whoever runs the step.
            return std::shared_ptr<cd::ManagedObject>(self->saveOnCoreDataConstantsWithCommit(record, false));
        },
        "CONSTANTS");
}

void MyNetworkAdapterBackendLessBase::synchAllConstantsWithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(constantsStep(), std::move(completion));
}

void MyNetworkAdapterBackendLessBase::synchAllConstantsWithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(constantsStep(), std::move(completion), query,
                                                                table, lastDate);
}

std::shared_ptr<MyConstants>
MyNetworkAdapterBackendLessBase::saveOnCoreDataConstantsWithCommit(const ns::Dictionary& record,
                                                                   bool commit) {
    // A column that yields no value becomes an empty ns::Value and is still handed to
    // setValueOfRecord below, not skipped.
    ns::Value updated = MyUtils::getJsonDateWithKey(record, "updated").value_or(ns::Value());
    ns::Value created = MyUtils::getJsonDateWithKey(record, "created").value_or(ns::Value());
    ns::Value key = MyUtils::getJsonStringWithKey(record, "Key").value_or(ns::Value());
    ns::Value valueBoolean = MyUtils::getJsonBooleanWithKey(record, "ValueBoolean").value_or(ns::Value());
    ns::Value valueDate = MyUtils::getJsonDateWithKey(record, "ValueDate").value_or(ns::Value());
    ns::Value valueNumber = MyUtils::getJsonNumberWithKey(record, "ValueNumber").value_or(ns::Value());
    ns::Value valueString = MyUtils::getJsonStringWithKey(record, "ValueString").value_or(ns::Value());
    ns::Value status = MyUtils::getJsonStringWithKey(record, "Status").value_or(ns::Value());

    auto constants = std::dynamic_pointer_cast<MyConstants>(
        MyBackendTableSync::fetchOrCreateRecordOfType(record, "MyConstants"));
    // Null covers both no record and a record of another class; nothing has been set or saved by
    // this method at that point.
    if (!constants) {
        return nullptr;
    }
    MyBackendTableSync::setValueOfRecord(*constants, std::move(key), "key");
    MyBackendTableSync::setValueOfRecord(*constants, std::move(valueBoolean), "valueBoolean");
    MyBackendTableSync::setValueOfRecord(*constants, std::move(valueDate), "valueDate");
    MyBackendTableSync::setValueOfRecord(*constants, std::move(valueNumber), "valueNumber");
    MyBackendTableSync::setValueOfRecord(*constants, std::move(valueString), "valueString");
    MyBackendTableSync::setValueOfRecord(*constants, std::move(status), "status");
    MyBackendTableSync::setValueOfRecord(*constants, std::move(created), "created");
    MyBackendTableSync::setValueOfRecord(*constants, std::move(updated), "updated");
    if (commit) {
        MyCoreDataManager::instance()->save();
    }
    return constants;
}
