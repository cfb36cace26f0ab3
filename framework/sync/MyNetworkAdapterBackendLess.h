#pragma once

#include "MyBackendTableSync.h"
#include "MyNetworkAdapter.h"

#include "backend/QueryBuilder.h"
#include "backend/Table.h"
#include "foundation/Date.h"
#include "foundation/Value.h"

#include <memory>
#include <optional>

class MyConstants;
class MyMedicine;

// The backend adapter of Miradune: the chain BK_CONSTANTS, BK_MEDICINE_01,
// BK_MEDICINE_02, BK_MEDICINE_03, each table synchronised incrementally into
// the store; the chain stops at the first table that fails. Each call starts
// an independent run. Main thread only; hold it in a shared_ptr.
class MyNetworkAdapterBackendLess : public MyNetworkAdapter,
                                    public std::enable_shared_from_this<MyNetworkAdapterBackendLess> {
public:
    MyNetworkAdapterBackendLess();
    void initialize();

    // Returns at once; the completion (may be empty) runs exactly once: with
    // no error after the last table, or with the empty error of the first
    // table that failed.
    void synchBaseDataWithCompletion(Completion completion) override;

    // The chain links.
    void synchAll_Start(Completion completion);
    void synchAll_01(Completion completion);
    void synchAll_02(Completion completion);
    void synchAll_03(Completion completion);

    // The table steps and their page requests.
    void synchAllConstantsWithCompletion(Completion completion);
    void synchAllConstantsWithCompletion_pagingWithQueryOnTableWithLastDate(
        Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
        const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate);
    void synchAllMedicine_01_WithCompletion(Completion completion);
    void synchAllMedicine_01_WithCompletion_pagingWithQueryOnTableWithLastDate(
        Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
        const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate);
    void synchAllMedicine_02_WithCompletion(Completion completion);
    void synchAllMedicine_02_WithCompletion_pagingWithQueryOnTableWithLastDate(
        Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
        const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate);
    void synchAllMedicine_03_WithCompletion(Completion completion);
    void synchAllMedicine_03_WithCompletion_pagingWithQueryOnTableWithLastDate(
        Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
        const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate);

    // The record writers: fetch or create the store record by the record's
    // objectId and copy every column into it; with commit the store is saved.
    std::shared_ptr<MyConstants> saveOnCoreDataConstantsWithCommit(const ns::Dictionary& record, bool commit);
    std::shared_ptr<MyMedicine> saveOnCoreDataMedicineWithCommit(const ns::Dictionary& record, bool commit);

private:
    std::shared_ptr<const MyBackendTableSync::Step> constantsStep();
    std::shared_ptr<const MyBackendTableSync::Step> medicineStep(int number);
    // Continues the chain with next when the step succeeded; otherwise ends
    // the run with the step's error.
    static Completion continuation(Completion completion, std::function<void()> next);
};
