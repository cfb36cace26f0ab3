#pragma once

#include "MyBackendTableSync.h"
#include "MyNetworkAdapter.h"

#include "backend/QueryBuilder.h"
#include "backend/Table.h"
#include "foundation/Date.h"
#include "foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class MyConstants;

// What every native application's backend adapter shares: the constants
// table that starts each chain, its record writer, the chain's links and its
// end. Each application's MyNetworkAdapterBackendLess lists its own chain of
// tables over these. Main thread only; hold it in a shared_ptr.
class MyNetworkAdapterBackendLessBase : public MyNetworkAdapter,
                                        public std::enable_shared_from_this<MyNetworkAdapterBackendLessBase> {
public:
    void initialize();

    void synchAllConstantsWithCompletion(Completion completion);
    void synchAllConstantsWithCompletion_pagingWithQueryOnTableWithLastDate(
        Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
        const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate);

    // Fetches or creates the store record by the record's objectId and copies
    // every column into it; with commit the store is saved.
    std::shared_ptr<MyConstants> saveOnCoreDataConstantsWithCommit(const ns::Dictionary& record, bool commit);

protected:
    MyNetworkAdapterBackendLessBase() = default;

    using Writer = std::function<std::shared_ptr<cd::ManagedObject>(const ns::Dictionary&)>;
    // A table step: the entity its writer fills, its last-update date under the update manager's getter
    // and setter, its writer, and the notifications
    // "EVENT_SYNCH_<event>_COMPLETED" and "EVENT_SYNCH_<event>_ERROR".
    static std::shared_ptr<const MyBackendTableSync::Step>
    tableStep(const std::string& table, const std::string& recordType,
              std::function<std::optional<ns::Date>()> getLastUpdate,
              std::function<void(const std::optional<ns::Date>&)> saveLastUpdate, Writer writer,
              const std::string& event);
    std::shared_ptr<const MyBackendTableSync::Step> constantsStep();
    // Continues the chain with next when the step succeeded; otherwise ends
    // the run with the step's error.
    static Completion continuation(Completion completion, std::function<void()> next);
    // The end of a chain after its last table: "EVENT_SYNCH_BASE_DATA_COMPLETED",
    // then the completion with no error.
    static Completion chainEnd(Completion completion);
    template <class T> std::shared_ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }
};
