#pragma once

#include "MyNetworkAdapterBackendLessBase.h"

#include "backend/QueryBuilder.h"
#include "backend/Table.h"
#include "foundation/Date.h"
#include "foundation/Value.h"

#include <memory>
#include <optional>

class MyArea;
class MyProduct;

// The backend adapter of Solvenna: the chain BK_CONSTANTS, BK_AREA,
// BK_PRODUCT_01, BK_PRODUCT_02, BK_PRODUCT_03, each table synchronised
// incrementally into the store; the chain stops at the first table that
// fails. Each call starts an independent run. Main thread only; hold it in a
// shared_ptr.
class MyNetworkAdapterBackendLess : public MyNetworkAdapterBackendLessBase {
public:
    MyNetworkAdapterBackendLess();

    // Returns at once; the completion (may be empty) runs exactly once: with
    // no error after the last table, or with the empty error of the first
    // table that failed.
    void synchBaseDataWithCompletion(Completion completion) override;

    // The chain links.
    void synchAll_Start(Completion completion);
    void synchAll_00(Completion completion);
    void synchAll_01(Completion completion);
    void synchAll_02(Completion completion);
    void synchAll_03(Completion completion);

    // The table steps and their page requests.
    void synchAllArea_WithCompletion(Completion completion);
    void synchAllAreaWithCompletion_pagingWithQueryOnTableWithLastDate(
        Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
        const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate);
    void synchAllProduct_01_WithCompletion(Completion completion);
    void synchAllProduct_01_WithCompletion_pagingWithQueryOnTableWithLastDate(
        Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
        const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate);
    void synchAllProduct_02_WithCompletion(Completion completion);
    void synchAllProduct_02_WithCompletion_pagingWithQueryOnTableWithLastDate(
        Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
        const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate);
    void synchAllProduct_03_WithCompletion(Completion completion);
    void synchAllProduct_03_WithCompletion_pagingWithQueryOnTableWithLastDate(
        Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
        const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate);

    // The record writers: fetch or create the store record by the record's
    // objectId and copy every column into it; with commit the store is saved.
    // The downloaded bytes are dropped, unless the record comes in again
    // unchanged (the same `updated` and the same addresses), as the
    // same-second records of every run do.
    std::shared_ptr<MyArea> saveOnCoreDataAreaWithCommit(const ns::Dictionary& record, bool commit);
    std::shared_ptr<MyProduct> saveOnCoreDataProductWithCommit(const ns::Dictionary& record, bool commit);

private:
    std::shared_ptr<const MyBackendTableSync::Step> areaStep();
    std::shared_ptr<const MyBackendTableSync::Step> productStep(int number);
};
