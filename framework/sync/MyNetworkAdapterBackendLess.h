#pragma once

#include "MyNetworkAdapterBackendLessBase.h"

#include "backend/QueryBuilder.h"
#include "backend/Table.h"
#include "foundation/Date.h"
#include "foundation/Value.h"

#include <memory>
#include <optional>

class MyMedicine;

// The backend adapter of Miradune: the chain BK_CONSTANTS, BK_MEDICINE_01,
// BK_MEDICINE_02, BK_MEDICINE_03, each table synchronised incrementally into
// the store; the chain stops at the first table that fails. Each call starts
// an independent run. Main thread only; hold it in a shared_ptr.
class MyNetworkAdapterBackendLess : public MyNetworkAdapterBackendLessBase {
public:
    MyNetworkAdapterBackendLess();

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

    // The record writer: fetches or creates the store record by the record's
    // objectId and copies every column into it; with commit the store is saved.
    std::shared_ptr<MyMedicine> saveOnCoreDataMedicineWithCommit(const ns::Dictionary& record, bool commit);

private:
    std::shared_ptr<const MyBackendTableSync::Step> medicineStep(int number);
};
