/*
 * Brings the backend's constants, area and product tables into the local store, one after another.
 * Each synchAll link starts one table and hands over a continuation that starts the next, so the
 * order of the tables lies in the links themselves. A step object tells the shared table sync
 * which table to read, where its last update date is kept and which writer takes its rows. The
 * writers copy a row into a MyArea or MyProduct and decide whether bytes downloaded earlier may
 * stay.
 */
#include "MyNetworkAdapterBackendLess.h"

#include "MyArea.h"
#include "MyCoreDataManager.h"
#include "MyProduct.h"
#include "MyUpdateManager.h"
#include "MyUtils.h"

namespace {

// A column that yields no string becomes a default Value instead of an absent one. The writers can
// thus compare and store every column in the same way, without a special case for missing ones.
ns::Value stringOf(const ns::Dictionary& record, const char* key) {
    return MyUtils::getJsonStringWithKey(record, key).value_or(ns::Value());
}

ns::Value dateOf(const ns::Dictionary& record, const char* key) {
    return MyUtils::getJsonDateWithKey(record, key).value_or(ns::Value());
}

// Whether the stored attribute already holds the incoming value.
bool same(const cd::ManagedObject& object, const std::string& attribute, const ns::Value& incoming) {
    // The answer is only meaningful before the setters run: afterwards the attribute holds the
    // incoming value and the comparison says nothing about a change.
    return object.valueForKey(attribute) == incoming;
}

} // namespace

MyNetworkAdapterBackendLess::MyNetworkAdapterBackendLess() {
    initialize();
}

void MyNetworkAdapterBackendLess::synchBaseDataWithCompletion(Completion completion) {
    synchAll_Start(std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAll_Start(Completion completion) {
    auto self = this->self<MyNetworkAdapterBackendLess>();
    // The completion goes two ways: to continuation, and into the lambda that starts the next
    // link, because either this link or a later one may be the one to end the run. Capturing self
    // as a shared_ptr keeps the adapter alive while the request is under way.
    synchAllConstantsWithCompletion(
        continuation(completion, [self, completion] { self->synchAll_00(completion); }));
}

void MyNetworkAdapterBackendLess::synchAll_00(Completion completion) {
    auto self = this->self<MyNetworkAdapterBackendLess>();
    synchAllArea_WithCompletion(
        continuation(completion, [self, completion] { self->synchAll_01(completion); }));
}

// From here on the number of the link is the number of the product table: 01, 02 and 03 start
// BK_PRODUCT_01, BK_PRODUCT_02 and BK_PRODUCT_03. The areas were taken by link 00.
void MyNetworkAdapterBackendLess::synchAll_01(Completion completion) {
    auto self = this->self<MyNetworkAdapterBackendLess>();
    synchAllProduct_01_WithCompletion(
        continuation(completion, [self, completion] { self->synchAll_02(completion); }));
}

void MyNetworkAdapterBackendLess::synchAll_02(Completion completion) {
    auto self = this->self<MyNetworkAdapterBackendLess>();
    synchAllProduct_02_WithCompletion(
        continuation(completion, [self, completion] { self->synchAll_03(completion); }));
}

void MyNetworkAdapterBackendLess::synchAll_03(Completion completion) {
    // The last link has no successor. Its continuation calls the end of the chain with a null
    // error, which tells the caller that all tables went through. A table added to the chain must
    // come before this, with its own link.
    synchAllProduct_03_WithCompletion(
        continuation(completion, [done = chainEnd(completion)] { done(nullptr); }));
}

// The full table sync and the single page request both use this step, so they agree on table,
// entity, dates and writer. The lambdas hold shared pointers to the adapter and the update
// manager, which therefore live as long as the step does.
std::shared_ptr<const MyBackendTableSync::Step> MyNetworkAdapterBackendLess::areaStep() {
    auto self = this->self<MyNetworkAdapterBackendLess>();
    auto updates = MyUpdateManager::instance();
    return tableStep(
        "BK_AREA", "MyArea", [updates] { return updates->getLastUpdate_Area(); },
        [updates](const std::optional<ns::Date>& date) { updates->saveLastUpdate_Area(date); },
        [self](const ns::Dictionary& record) {
            // With commit false the writer leaves the store unsaved, so a table with many rows
            // does not cost one save for each. The result is turned into the general record type
            // because steps for areas and products share one signature; a null area stays null.
            return std::shared_ptr<cd::ManagedObject>(self->saveOnCoreDataAreaWithCommit(record, false));
        },
        "AREA");
}

std::shared_ptr<const MyBackendTableSync::Step> MyNetworkAdapterBackendLess::productStep(int number) {
    // The three product tables differ only in their names and their update rows.
    struct Table {
        const char* name;
        // Pointers to members let one step builder serve three pairs of getters and setters. Every
        // update method named in the table must keep exactly these signatures.
        std::optional<ns::Date> (MyUpdateManager::*get)();
        void (MyUpdateManager::*save)(const std::optional<ns::Date>&);
        const char* event;
    };
    static const Table tables[] = {
        {"BK_PRODUCT_01", &MyUpdateManager::getLastUpdate_Product_01,
         &MyUpdateManager::saveLastUpdate_Product_01, "PRODUCT_01"},
        {"BK_PRODUCT_02", &MyUpdateManager::getLastUpdate_Product_02,
         &MyUpdateManager::saveLastUpdate_Product_02, "PRODUCT_02"},
        {"BK_PRODUCT_03", &MyUpdateManager::getLastUpdate_Product_03,
         &MyUpdateManager::saveLastUpdate_Product_03, "PRODUCT_03"},
    };
    // 1 picks entry 0, 2 picks entry 1, and any other number picks entry 2, so the index stays
    // within the table. The callers here pass 1, 2 or 3; a fourth table needs a new case as well
    // as a new entry.
    const Table& table = tables[number == 1 ? 0 : number == 2 ? 1 : 2];
    auto self = this->self<MyNetworkAdapterBackendLess>();
    auto updates = MyUpdateManager::instance();
    // The three steps write to the same entity with the same writer, but each has its own last
    // update date, so progress in one table does not move the date of another. The extra
    // parentheses are needed because a call binds more tightly than the .* operator.
    return tableStep(
        table.name, "MyProduct", [updates, get = table.get] { return ((*updates).*get)(); },
        [updates, save = table.save](const std::optional<ns::Date>& date) { ((*updates).*save)(date); },
        [self](const ns::Dictionary& record) {
            return std::shared_ptr<cd::ManagedObject>(self->saveOnCoreDataProductWithCommit(record, false));
        },
        table.event);
}

void MyNetworkAdapterBackendLess::synchAllArea_WithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(areaStep(), std::move(completion));
}

// Requests a page with a step built anew. That works because the step only describes the table,
// while the place reached in it comes in through query, table and lastDate.
void MyNetworkAdapterBackendLess::synchAllAreaWithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(areaStep(), std::move(completion), query,
                                                                table, lastDate);
}

void MyNetworkAdapterBackendLess::synchAllProduct_01_WithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(productStep(1), std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAllProduct_01_WithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(productStep(1), std::move(completion), query,
                                                                table, lastDate);
}

void MyNetworkAdapterBackendLess::synchAllProduct_02_WithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(productStep(2), std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAllProduct_02_WithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(productStep(2), std::move(completion), query,
                                                                table, lastDate);
}

void MyNetworkAdapterBackendLess::synchAllProduct_03_WithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(productStep(3), std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAllProduct_03_WithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(productStep(3), std::move(completion), query,
                                                                table, lastDate);
}

std::shared_ptr<MyArea>
MyNetworkAdapterBackendLess::saveOnCoreDataAreaWithCommit(const ns::Dictionary& record, bool commit) {
    ns::Value updated = dateOf(record, "updated");
    ns::Value created = dateOf(record, "created");
    ns::Value name = stringOf(record, "Name");
    ns::Value code = stringOf(record, "Code");
    ns::Value listino = stringOf(record, "Listino");

    auto area =
        std::dynamic_pointer_cast<MyArea>(MyBackendTableSync::fetchOrCreateRecordOfType(record, "MyArea"));
    // Null covers both a record that could not be fetched or created and one of another class.
    // Nothing has been written at this point.
    if (!area) {
        return nullptr;
    }
    // Both comparisons must come before the setters below, which overwrite the stored values and
    // move the incoming ones away. Equal dates alone do not keep the bytes: if only the incoming
    // Listino differs, unchanged is true but keepListino is false, and the data is dropped.
    bool unchanged = same(*area, "updated", updated) && same(*area, "created", created);
    bool keepListino = unchanged && same(*area, "listinoUrl", listino);
    MyBackendTableSync::setValueOfRecord(*area, std::move(name), "name");
    MyBackendTableSync::setValueOfRecord(*area, std::move(code), "code");
    MyBackendTableSync::setValueOfRecord(*area, std::move(listino), "listinoUrl");
    // Data left in place here would belong to the earlier address or the earlier state of the row.
    if (!keepListino)
        area->setListinoData(std::nullopt);
    MyBackendTableSync::setValueOfRecord(*area, std::move(created), "created");
    MyBackendTableSync::setValueOfRecord(*area, std::move(updated), "updated");
    if (commit) {
        MyCoreDataManager::instance()->save();
    }
    // The area is returned whether or not it was saved; with commit false its changes are still
    // waiting for a save.
    return area;
}

std::shared_ptr<MyProduct>
MyNetworkAdapterBackendLess::saveOnCoreDataProductWithCommit(const ns::Dictionary& record, bool commit) {
    // All columns are read before the record is looked up, as the checks below need old and new
    // values side by side. Key spelling matters: the two dates are lower case, the other columns
    // start with a capital.
    ns::Value updated = dateOf(record, "updated");
    ns::Value created = dateOf(record, "created");
    ns::Value category = stringOf(record, "Category");
    ns::Value name = stringOf(record, "Name");
    ns::Value nameDetails = stringOf(record, "NameDetails");
    ns::Value rcp = stringOf(record, "Rcp");
    ns::Value description = stringOf(record, "Description");
    ns::Value image = stringOf(record, "Image");
    ns::Value status = stringOf(record, "Status");

    auto product = std::dynamic_pointer_cast<MyProduct>(
        MyBackendTableSync::fetchOrCreateRecordOfType(record, "MyProduct"));
    if (!product) {
        return nullptr;
    }
    // The category is part of both addresses (its folder).
    bool unchanged = same(*product, "updated", updated) && same(*product, "created", created) &&
                     same(*product, "category", category);
    // Picture and document are judged separately. If the dates, category and Rcp match but the
    // image goes from a.png to b.png, keepImage is false and keepRcp true, so only the picture's
    // bytes are dropped. A new category or date drops both.
    bool keepImage = unchanged && same(*product, "imageUrl", image);
    bool keepRcp = unchanged && same(*product, "rcpUrl", rcp);
    MyBackendTableSync::setValueOfRecord(*product, std::move(category), "category");
    MyBackendTableSync::setValueOfRecord(*product, std::move(name), "name");
    MyBackendTableSync::setValueOfRecord(*product, std::move(nameDetails), "nameDetails");
    MyBackendTableSync::setValueOfRecord(*product, std::move(rcp), "rcpUrl");
    // The names differ between the two sides: Description is stored as desc, just as Rcp and Image
    // are stored as rcpUrl and imageUrl.
    MyBackendTableSync::setValueOfRecord(*product, std::move(description), "desc");
    MyBackendTableSync::setValueOfRecord(*product, std::move(image), "imageUrl");
    MyBackendTableSync::setValueOfRecord(*product, std::move(status), "status");
    if (!keepImage)
        product->setImageData(std::nullopt);
    if (!keepRcp)
        product->setRcpData(std::nullopt);
    MyBackendTableSync::setValueOfRecord(*product, std::move(created), "created");
    MyBackendTableSync::setValueOfRecord(*product, std::move(updated), "updated");
    if (commit) {
        MyCoreDataManager::instance()->save();
    }
    return product;
}
