/*
 * Runs the table syncs one after another and turns backend records into medicine rows of the local
 * store. Each link starts one table and hands it a continuation that starts the next link, so
 * control passes along through completions rather than return values. For the medicine tables a
 * step bundles the table name, that table's own last-update date and a record writer common to all
 * three; MyBackendTableSync does the querying, paging and saving with it. The engine calls back
 * into the writer for each record and commits once per page.
 */
#include "MyNetworkAdapterBackendLess.h"

#include "MyCoreDataManager.h"
#include "MyMedicine.h"
#include "MyUpdateManager.h"
#include "MyUtils.h"

MyNetworkAdapterBackendLess::MyNetworkAdapterBackendLess() {
    initialize();
}

void MyNetworkAdapterBackendLess::synchBaseDataWithCompletion(Completion completion) {
    synchAll_Start(std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAll_Start(Completion completion) {
    // The lambda holds this strong reference, so the adapter outlives the wait for the table. The
    // call needs the explicit this->, because the new local already hides the member's name in its
    // own initialiser.
    auto self = this->self<MyNetworkAdapterBackendLess>();
    synchAllConstantsWithCompletion(
        continuation(completion, [self, completion] { self->synchAll_01(completion); }));
}

void MyNetworkAdapterBackendLess::synchAll_01(Completion completion) {
    auto self = this->self<MyNetworkAdapterBackendLess>();
    synchAllMedicine_01_WithCompletion(
        continuation(completion, [self, completion] { self->synchAll_02(completion); }));
}

void MyNetworkAdapterBackendLess::synchAll_02(Completion completion) {
    auto self = this->self<MyNetworkAdapterBackendLess>();
    synchAllMedicine_02_WithCompletion(
        continuation(completion, [self, completion] { self->synchAll_03(completion); }));
}

// The last link starts nothing further on the adapter, so its continuation captures only the
// chain's end and reports success through it.
void MyNetworkAdapterBackendLess::synchAll_03(Completion completion) {
    synchAllMedicine_03_WithCompletion(
        continuation(completion, [done = chainEnd(completion)] { done(nullptr); }));
}

// All three steps write the same entity, MyMedicine, but each keeps its own last-update date, so
// progress in one table never hides records of another. Rows are matched by objectId within the
// entity: an identifier present in two tables ends as one row holding the values written last.
std::shared_ptr<const MyBackendTableSync::Step> MyNetworkAdapterBackendLess::medicineStep(int number) {
    auto self = this->self<MyNetworkAdapterBackendLess>();
    // Passes false because the engine saves after the whole page; committing here would save up to
    // 100 times for a full page.
    auto writer = [self](const ns::Dictionary& record) {
        return std::shared_ptr<cd::ManagedObject>(self->saveOnCoreDataMedicineWithCommit(record, false));
    };
    auto updates = MyUpdateManager::instance();
    switch (number) {
    case 1:
        return tableStep(
            "BK_MEDICINE_01", "MyMedicine", [updates] { return updates->getLastUpdate_Medicine_01(); },
            [updates](const std::optional<ns::Date>& date) { updates->saveLastUpdate_Medicine_01(date); },
            writer, "MEDICINE_01");
    case 2:
        return tableStep(
            "BK_MEDICINE_02", "MyMedicine", [updates] { return updates->getLastUpdate_Medicine_02(); },
            [updates](const std::optional<ns::Date>& date) { updates->saveLastUpdate_Medicine_02(date); },
            writer, "MEDICINE_02");
    // Any number other than 1 or 2 selects the third table.
    default:
        return tableStep(
            "BK_MEDICINE_03", "MyMedicine", [updates] { return updates->getLastUpdate_Medicine_03(); },
            [updates](const std::optional<ns::Date>& date) { updates->saveLastUpdate_Medicine_03(date); },
            writer, "MEDICINE_03");
    }
}

void MyNetworkAdapterBackendLess::synchAllMedicine_01_WithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(medicineStep(1), std::move(completion));
}

// Enters the paging with a query the caller has built. The engine adds neither clause nor page
// size here, so the query must already carry both, and lastDate should be the date its clause was
// made from, since the stored date never falls behind it.
void MyNetworkAdapterBackendLess::synchAllMedicine_01_WithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(medicineStep(1), std::move(completion), query,
                                                                table, lastDate);
}

void MyNetworkAdapterBackendLess::synchAllMedicine_02_WithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(medicineStep(2), std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAllMedicine_02_WithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(medicineStep(2), std::move(completion), query,
                                                                table, lastDate);
}

void MyNetworkAdapterBackendLess::synchAllMedicine_03_WithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(medicineStep(3), std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAllMedicine_03_WithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(medicineStep(3), std::move(completion), query,
                                                                table, lastDate);
}

std::shared_ptr<MyMedicine>
MyNetworkAdapterBackendLess::saveOnCoreDataMedicineWithCommit(const ns::Dictionary& record, bool commit) {
    // A column that yields no value becomes an empty one and is still written below, so a row that
    // exists already loses its old value instead of keeping it.
    ns::Value updated = MyUtils::getJsonDateWithKey(record, "updated").value_or(ns::Value());
    ns::Value created = MyUtils::getJsonDateWithKey(record, "created").value_or(ns::Value());
    ns::Value name = MyUtils::getJsonStringWithKey(record, "Name").value_or(ns::Value());
    ns::Value description = MyUtils::getJsonStringWithKey(record, "Description").value_or(ns::Value());
    ns::Value category = MyUtils::getJsonStringWithKey(record, "Category").value_or(ns::Value());
    ns::Value subCategory = MyUtils::getJsonStringWithKey(record, "SubCategory").value_or(ns::Value());
    ns::Value status = MyUtils::getJsonStringWithKey(record, "Status").value_or(ns::Value());
    ns::Value owner = MyUtils::getJsonStringWithKey(record, "Owner").value_or(ns::Value());
    ns::Value price = MyUtils::getJsonStringWithKey(record, "Price").value_or(ns::Value());
    ns::Value competitor = MyUtils::getJsonStringWithKey(record, "Competitor").value_or(ns::Value());

    // Empty when the record has no usable objectId or the store object is not a MyMedicine. The
    // engine then skips this record and goes on with the page.
    auto medicine = std::dynamic_pointer_cast<MyMedicine>(
        MyBackendTableSync::fetchOrCreateRecordOfType(record, "MyMedicine"));
    if (!medicine) {
        return nullptr;
    }
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(name), "name");
    // The one attribute whose name is not simply its column's name in lower case.
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(description), "desc");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(category), "category");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(subCategory), "subcategory");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(owner), "owner");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(price), "price");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(status), "status");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(competitor), "competitor");
    // The engine reads these two dates back from the row to find the newest date seen, taking
    // updated before created: a record created on 1 March and updated on 5 March counts as 5
    // March.
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(created), "created");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(updated), "updated");
    if (commit) {
        MyCoreDataManager::instance()->save();
    }
    return medicine;
}
