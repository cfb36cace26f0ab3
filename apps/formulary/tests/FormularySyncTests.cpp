// Solvenna's table sync end to end: the sample backend program, the backend
// client, the engine and the store; and its two record writers.
#include "SolvennaFixture.h"
#include "SyncTestSupport.h"

#include "MyDataManager.h"
#include "MyNetworkAdapterBackendLess.h"
#include "MyUpdateManager.h"

#include "backend/Client.h"
#include "foundation/NotificationCenter.h"

namespace {

using namespace synctest;

// Runs the network adapter's table sync against a sample backend and checks the requests made, the
// order of events and what ends up in the store. A test seeds its tables, starts the backend and
// calls sync(), which drives the main run loop until the adapter reports completion. Notifications
// and the completion go into one shared event list, so their relative order can be compared. The
// proxy holds the request targets, from which tablesAsked() works out the table order. The last
// test needs no backend and calls the two record writers directly.
const std::vector<std::string> Tables = {"BK_CONSTANTS", "BK_AREA", "BK_PRODUCT_01", "BK_PRODUCT_02",
                                         "BK_PRODUCT_03"};

// Builds a product record in the server's form. Two calls with the same arguments give equal
// records, which the tests use to stand for an unchanged record; changing one argument changes
// just that field.
ns::Dictionary product(const std::string& id, double created, std::optional<double> updated = std::nullopt,
                       const std::string& image = "p.png", const std::string& rcp = "p.pdf") {
    return {{"objectId", id},
            {"created", date(created)},
            {"updated", updated ? ns::Value(date(*updated)) : ns::Value()},
            {"Category", "ONC"},
            {"Name", "Product " + id},
            {"NameDetails", "10 mg"},
            {"Rcp", rcp},
            {"Description", "d"},
            {"Image", image},
            {"Status", "ENABLED"}};
}

// The list address is passed as a generic value so that a test can also send null. The update date
// is always null here, so a changed area differs in its other fields alone.
ns::Dictionary area(const std::string& id, double created, const ns::Value& listino) {
    return {{"objectId", id}, {"created", date(created)}, {"updated", ns::Value()},
            {"Code", "ONC"},  {"Name", "Oncologia"},      {"Listino", listino}};
}

class FormularySync : public SolvennaFixture, protected SyncBackendParts {
protected:
    void SetUp() override { setUpTables(Tables); }
    // This override replaces the fixture's teardown, so the base version has to be called
    // explicitly or its cleanup would not run.
    void TearDown() override {
        stopRecordingEvents();
        SolvennaFixture::TearDown();
    }
    // Runs one whole sync and returns its error, or null on success. It can be called repeatedly
    // within a test, with the store and the adapter carried over from run to run.
    std::shared_ptr<ns::Error> sync() {
        int completions = 0;
        std::shared_ptr<ns::Error> error;
        adapter->synchBaseDataWithCompletion([&](const std::shared_ptr<ns::Error>& e) {
            ++completions;
            error = e;
            events.push_back(e ? "completion with error" : "completion");
        });
        // EXPECT is used because GoogleTest's ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return completions > 0; }, 60));
        // Some events are posted after the completion, such as the one for the third product
        // table, so the loop is drained before returning. This also gives a wrongly repeated
        // completion the chance to be counted by the check below.
        ns::RunLoop::mainRunLoop().runUntilIdle();
        EXPECT_EQ(completions, 1);
        return error;
    }
    // Turns request targets into table names by cutting the path prefix and everything from the
    // question mark on. Consecutive requests for one table collapse into a single entry, so paging
    // doesn't disturb the comparison, but a table asked again after another one would be listed
    // twice.
    std::vector<std::string> tablesAsked() const {
        std::vector<std::string> tables;
        for (const auto& target : proxy.targets()) {
            // substr throws if the target is shorter than the prefix, so this expects data
            // requests alone to have gone through the proxy.
            std::string table = target.substr(std::string("/api/data/").size());
            table = table.substr(0, table.find('?'));
            if (tables.empty() || tables.back() != table)
                tables.push_back(table);
        }
        return tables;
    }

    // GoogleTest builds a new fixture object for each test, so no adapter is shared between tests.
    std::shared_ptr<MyNetworkAdapterBackendLess> adapter = std::make_shared<MyNetworkAdapterBackendLess>();
};

} // namespace

TEST_F(FormularySync, ARunWithoutChangesAsksTheFiveTablesInOrder) {
    startBackend();
    EXPECT_FALSE(sync());
    // With empty tables one request per table is enough, which makes five the baseline for the
    // repeat run tested further down.
    EXPECT_EQ(proxy.targets().size(), 5u);
    EXPECT_EQ(tablesAsked(), Tables);
    // The base data event and the completion arrive after the second product table's event but
    // before the third's. Code waiting for the completion can't assume that the third table's
    // event has already been posted.
    EXPECT_EQ(events,
              (std::vector<std::string>{"EVENT_SYNCH_CONSTANTS_COMPLETED", "EVENT_SYNCH_AREA_COMPLETED",
                                        "EVENT_SYNCH_PRODUCT_01_COMPLETED",
                                        "EVENT_SYNCH_PRODUCT_02_COMPLETED", "EVENT_SYNCH_BASE_DATA_COMPLETED",
                                        "completion", "EVENT_SYNCH_PRODUCT_03_COMPLETED"}));
}

// The creation dates lie 100 seconds apart, so a date saved under the wrong table's row can't
// match by chance. The records have no update date, so the creation date is what gets kept.
TEST_F(FormularySync, EachTableKeepsItsOwnLastUpdateRow) {
    setTable("BK_AREA", {area("A1", Base + 100, "http://h/onc.pdf")});
    setTable("BK_PRODUCT_01", {product("P1", Base + 200)});
    setTable("BK_PRODUCT_02", {product("P2", Base + 300)});
    setTable("BK_PRODUCT_03", {product("P3", Base + 400)});
    startBackend();
    EXPECT_FALSE(sync());
    auto updates = MyUpdateManager::instance();
    struct Row {
        const char* what;
        std::optional<ns::Date> date;
        double created;
    } rows[] = {
        {"area", updates->getLastUpdate_Area(), Base + 100},
        {"product 01", updates->getLastUpdate_Product_01(), Base + 200},
        {"product 02", updates->getLastUpdate_Product_02(), Base + 300},
        {"product 03", updates->getLastUpdate_Product_03(), Base + 400},
    };
    for (auto& row : rows) {
        ASSERT_TRUE(row.date) << row.what;
        // A row that the sync never wrote would read as the default date in the year 2000 and fail
        // here, not at the check for a missing date.
        EXPECT_EQ(row.date->timeIntervalSince1970(), row.created) << row.what;
    }
}

TEST_F(FormularySync, AFaultOnTheAreasLeavesTheProductTablesUnasked) {
    // This product exists on the server, so the empty product list at the end shows that the run
    // stopped before reaching its table.
    setTable("BK_PRODUCT_01", {product("P1", Base)});
    startBackend({"--fail-table", "BK_AREA"});
    EXPECT_TRUE(sync());
    EXPECT_EQ(tablesAsked(), (std::vector<std::string>{"BK_CONSTANTS", "BK_AREA"}));
    // The constants finish normally before the fault, and the caller's completion gets the error
    // ahead of the area error event.
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_SYNCH_CONSTANTS_COMPLETED", "completion with error",
                                                "EVENT_SYNCH_AREA_ERROR"}));
    EXPECT_TRUE(MyDataManager::instance()->allProducts()->empty());
}

TEST_F(FormularySync, RecordsOfTheThreeTablesFillOneEntityAndUnchangedOnesKeepTheirBytes) {
    // Stamped within a second of the newest date, so every run asks for them again.
    setTable("BK_AREA", {area("A1", Base + 0.5, "http://h/onc.pdf")});
    setTable("BK_PRODUCT_01", {product("P1", Base + 0.25)});
    setTable("BK_PRODUCT_02", {product("P2", Base + 0.5)});
    setTable("BK_PRODUCT_03", {product("P3", Base + 0.75)});
    startBackend();
    EXPECT_FALSE(sync());
    auto products = MyDataManager::instance()->allProducts();
    ASSERT_TRUE(products);
    EXPECT_EQ(namesOf(*products), (std::vector<std::string>{"Product P1", "Product P2", "Product P3"}));
    auto p1 = MyDataManager::instance()->getProduct("P1");
    auto listed = MyDataManager::instance()->getAreaByCode("ONC");
    ASSERT_TRUE(p1 && listed);
    EXPECT_EQ(p1->category(), std::string("ONC"));
    EXPECT_EQ(p1->rcpUrl(), std::string("p.pdf"));
    // These bytes exist only in the local store, as the server records carry file names and
    // addresses. They show whether a later sync left the record alone.
    p1->setImageData(bytesOf("picture"));
    p1->setRcpData(bytesOf("%PDF"));
    listed->setListinoData(bytesOf("%PDF list"));
    MyCoreDataManager::instance()->save();

    // Clearing the proxy limits the count to the second run. More than five requests means that at
    // least one table took more than the single request seen when nothing comes back.
    proxy.clear();
    EXPECT_FALSE(sync());
    // The same-second records came again, unchanged: the bytes stay.
    EXPECT_GT(proxy.targets().size(), 5u);
    EXPECT_EQ(MyDataManager::instance()->getProduct("P1")->imageData(), bytesOf("picture"));
    EXPECT_EQ(MyDataManager::instance()->getProduct("P1")->rcpData(), bytesOf("%PDF"));
    EXPECT_EQ(MyDataManager::instance()->getAreaByCode("ONC")->listinoData(), bytesOf("%PDF list"));

    // A change on the server drops them.
    ASSERT_EQ(control(backend.address(), "/control/upsert?table=BK_PRODUCT_01",
                      ns::Value(ns::Array{product("P1", Base + 0.25, Base + 3600)}).toJSON()),
              200);
    // Neither date of the area changes here, just its list address. The change still arrives
    // because the record lies within the second that is asked for again.
    ASSERT_EQ(control(backend.address(), "/control/upsert?table=BK_AREA",
                      ns::Value(ns::Array{area("A1", Base + 0.5, ns::Value())}).toJSON()),
              200);
    EXPECT_FALSE(sync());
    EXPECT_FALSE(MyDataManager::instance()->getProduct("P1")->imageData());
    EXPECT_FALSE(MyDataManager::instance()->getProduct("P1")->rcpData());
    // An area without "Listino" loses its address and its list.
    EXPECT_FALSE(MyDataManager::instance()->getAreaByCode("ONC")->listinoUrl());
    EXPECT_FALSE(MyDataManager::instance()->getAreaByCode("ONC")->listinoData());
}

// Stored bytes belong to the address they were loaded from, so a write must drop those that may no
// longer match and keep the rest, sparing a needless download.
TEST_F(FormularySync, AWriteDropsOnlyTheBytesWhoseAddressOrDateChanged) {
    struct Case {
        const char* what;
        ns::Dictionary again;
        // Whether the picture and the document bytes should survive the second write. A new file
        // name affects its own bytes alone, while a new update date or category affects both,
        // since the category is part of both addresses.
        bool imageKept, rcpKept;
    };
    const Case cases[] = {
        {"unchanged", product("P", Base), true, true},
        {"new picture", product("P", Base, std::nullopt, "q.png"), false, true},
        {"new document", product("P", Base, std::nullopt, "p.png", "q.pdf"), true, false},
        {"updated", product("P", Base, Base + 60), false, false},
        {"other category",
         [] {
             auto d = product("P", Base);
             d["Category"] = "CAR";
             return d;
         }(),
         false, false},
    };
    for (const auto& c : cases) {
        // Writing the base record first undoes the fields left by the previous case, because all
        // cases share the identifier "P". The bytes are set after it, so that only the second
        // write can drop them.
        auto written = adapter->saveOnCoreDataProductWithCommit(product("P", Base), false);
        ASSERT_TRUE(written);
        written->setImageData(bytesOf("picture"));
        written->setRcpData(bytesOf("%PDF"));
        auto again = adapter->saveOnCoreDataProductWithCommit(c.again, true);
        // Both writes must return the same object, which shows that the second updated the record
        // instead of adding another.
        EXPECT_EQ(again, written) << c.what;
        EXPECT_EQ(again->imageData().has_value(), c.imageKept) << c.what;
        EXPECT_EQ(again->rcpData().has_value(), c.rcpKept) << c.what;
    }
    auto stored = adapter->saveOnCoreDataAreaWithCommit(area("A", Base, "http://h/l.pdf"), false);
    // One set of bytes serves both checks below, so the write with the same address has to come
    // first; the one with the new address removes them.
    stored->setListinoData(bytesOf("%PDF"));
    EXPECT_TRUE(
        adapter->saveOnCoreDataAreaWithCommit(area("A", Base, "http://h/l.pdf"), false)->listinoData());
    EXPECT_FALSE(
        adapter->saveOnCoreDataAreaWithCommit(area("A", Base, "http://h/m.pdf"), false)->listinoData());
    // A record without an identifier writes nothing.
    auto anonymous = product("", Base);
    // Erasing the key tests a missing identifier, not an empty one; the writer then returns null.
    anonymous.erase("objectId");
    EXPECT_FALSE(adapter->saveOnCoreDataProductWithCommit(anonymous, false));
}
