#include "MyNetworkAdapterBackendLess.h"

#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyMedicine.h"
#include "MyUpdateManager.h"
#include "MyUtils.h"

#include "foundation/NotificationCenter.h"

MyNetworkAdapterBackendLess::MyNetworkAdapterBackendLess() { initialize(); }

void MyNetworkAdapterBackendLess::initialize() {}

void MyNetworkAdapterBackendLess::synchBaseDataWithCompletion(Completion completion) {
    synchAll_Start(std::move(completion));
}

MyNetworkAdapter::Completion MyNetworkAdapterBackendLess::continuation(Completion completion,
                                                                      std::function<void()> next) {
    return [completion = std::move(completion), next = std::move(next)](const std::shared_ptr<ns::Error>& error) {
        if (error) {
            if (completion) {
                completion(error);
            }
            return;
        }
        next();
    };
}

void MyNetworkAdapterBackendLess::synchAll_Start(Completion completion) {
    auto self = shared_from_this();
    synchAllConstantsWithCompletion(continuation(completion, [self, completion] { self->synchAll_01(completion); }));
}

void MyNetworkAdapterBackendLess::synchAll_01(Completion completion) {
    auto self = shared_from_this();
    synchAllMedicine_01_WithCompletion(continuation(completion, [self, completion] { self->synchAll_02(completion); }));
}

void MyNetworkAdapterBackendLess::synchAll_02(Completion completion) {
    auto self = shared_from_this();
    synchAllMedicine_02_WithCompletion(continuation(completion, [self, completion] { self->synchAll_03(completion); }));
}

void MyNetworkAdapterBackendLess::synchAll_03(Completion completion) {
    synchAllMedicine_03_WithCompletion(continuation(completion, [completion] {
        ns::NotificationCenter::defaultCenter().postNotificationNameObject("EVENT_SYNCH_BASE_DATA_COMPLETED", nullptr);
        if (completion) {
            completion(nullptr);
        }
    }));
}

std::shared_ptr<const MyBackendTableSync::Step> MyNetworkAdapterBackendLess::constantsStep() {
    auto self = shared_from_this();
    auto step = std::make_shared<MyBackendTableSync::Step>();
    step->table = "BK_CONSTANTS";
    step->getLastUpdate = [] { return MyUpdateManager::instance()->getLastUpdate_Constants(); };
    step->saveLastUpdate = [](const std::optional<ns::Date>& date) {
        MyUpdateManager::instance()->saveLastUpdate_Constants(date);
    };
    step->writeRecord = [self](const ns::Dictionary& record) {
        return std::shared_ptr<cd::ManagedObject>(self->saveOnCoreDataConstantsWithCommit(record, false));
    };
    step->completedNotification = "EVENT_SYNCH_CONSTANTS_COMPLETED";
    step->errorNotification = "EVENT_SYNCH_CONSTANTS_ERROR";
    return step;
}

std::shared_ptr<const MyBackendTableSync::Step> MyNetworkAdapterBackendLess::medicineStep(int number) {
    auto self = shared_from_this();
    auto step = std::make_shared<MyBackendTableSync::Step>();
    switch (number) {
    case 1:
        step->table = "BK_MEDICINE_01";
        step->getLastUpdate = [] { return MyUpdateManager::instance()->getLastUpdate_Medicine_01(); };
        step->saveLastUpdate = [](const std::optional<ns::Date>& date) {
            MyUpdateManager::instance()->saveLastUpdate_Medicine_01(date);
        };
        step->completedNotification = "EVENT_SYNCH_MEDICINE_01_COMPLETED";
        step->errorNotification = "EVENT_SYNCH_MEDICINE_01_ERROR";
        break;
    case 2:
        step->table = "BK_MEDICINE_02";
        step->getLastUpdate = [] { return MyUpdateManager::instance()->getLastUpdate_Medicine_02(); };
        step->saveLastUpdate = [](const std::optional<ns::Date>& date) {
            MyUpdateManager::instance()->saveLastUpdate_Medicine_02(date);
        };
        step->completedNotification = "EVENT_SYNCH_MEDICINE_02_COMPLETED";
        step->errorNotification = "EVENT_SYNCH_MEDICINE_02_ERROR";
        break;
    default:
        step->table = "BK_MEDICINE_03";
        step->getLastUpdate = [] { return MyUpdateManager::instance()->getLastUpdate_Medicine_03(); };
        step->saveLastUpdate = [](const std::optional<ns::Date>& date) {
            MyUpdateManager::instance()->saveLastUpdate_Medicine_03(date);
        };
        step->completedNotification = "EVENT_SYNCH_MEDICINE_03_COMPLETED";
        step->errorNotification = "EVENT_SYNCH_MEDICINE_03_ERROR";
        break;
    }
    step->writeRecord = [self](const ns::Dictionary& record) {
        return std::shared_ptr<cd::ManagedObject>(self->saveOnCoreDataMedicineWithCommit(record, false));
    };
    return step;
}

void MyNetworkAdapterBackendLess::synchAllConstantsWithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(constantsStep(), std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAllConstantsWithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(constantsStep(), std::move(completion), query, table,
                                                                lastDate);
}

void MyNetworkAdapterBackendLess::synchAllMedicine_01_WithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(medicineStep(1), std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAllMedicine_01_WithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(medicineStep(1), std::move(completion), query, table,
                                                                lastDate);
}

void MyNetworkAdapterBackendLess::synchAllMedicine_02_WithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(medicineStep(2), std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAllMedicine_02_WithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(medicineStep(2), std::move(completion), query, table,
                                                                lastDate);
}

void MyNetworkAdapterBackendLess::synchAllMedicine_03_WithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(medicineStep(3), std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAllMedicine_03_WithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(medicineStep(3), std::move(completion), query, table,
                                                                lastDate);
}

std::shared_ptr<MyConstants> MyNetworkAdapterBackendLess::saveOnCoreDataConstantsWithCommit(const ns::Dictionary& record,
                                                                                           bool commit) {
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

std::shared_ptr<MyMedicine> MyNetworkAdapterBackendLess::saveOnCoreDataMedicineWithCommit(const ns::Dictionary& record,
                                                                                         bool commit) {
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

    auto medicine = std::dynamic_pointer_cast<MyMedicine>(
        MyBackendTableSync::fetchOrCreateRecordOfType(record, "MyMedicine"));
    if (!medicine) {
        return nullptr;
    }
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(name), "name");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(description), "desc");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(category), "category");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(subCategory), "subcategory");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(owner), "owner");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(price), "price");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(status), "status");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(competitor), "competitor");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(created), "created");
    MyBackendTableSync::setValueOfRecord(*medicine, std::move(updated), "updated");
    if (commit) {
        MyCoreDataManager::instance()->save();
    }
    return medicine;
}
