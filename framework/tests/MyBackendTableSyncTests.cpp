// The table sync engine against a scripted backend: pages as the test
// writes them, for the cases the sample backend cannot serve.
#include "SyncTestSupport.h"
#include "TestHome.h"

#include "MyBackendTableSync.h"
#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyDataManager.h"
#include "MyMedicine.h"
#include "MyNetworkAdapterBackendLess.h"

#include "backend/Client.h"
#include "foundation/Locale.h"
#include "foundation/Log.h"
#include "foundation/TimeZone.h"

namespace {

using namespace synctest;

// Answers each find with the page written for its table and offset, an
// empty page otherwise.
class ScriptedBackend {
public:
    // The first page of a table is keyed like "BK_MEDICINE_03@0". The offset is compared as text,
    // exactly as the request spells it.
    std::map<std::string, std::string> pages; // "<table>@<offset>" -> body
    // Uses the same keys as pages and holds the HTTP status and the body. A fault is looked up
    // first, so it wins over a page with the same key.
    std::map<std::string, std::pair<int, std::string>> faults;

    // Registers the handler, starts the server and then points the shared client at it, in that
    // order, since the address is known once the server runs. The handler reads both maps without
    // a lock from the server's side, so tests fill them before calling this.
    void start() {
        // The captured word is the table name; together with the offset parameter it forms the
        // lookup key.
        server.server().Get(
            R"(/api/data/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
                std::string key = std::string(req.matches[1]) + "@" + req.get_param_value("offset");
                if (auto fault = faults.find(key); fault != faults.end()) {
                    res.status = fault->second.first;
                    res.set_content(fault->second.second, "application/json");
                    return;
                }
                auto page = pages.find(key);
                // An unscripted offset answers with an empty list and not with an error, so a test
                // writes out just the pages that hold records.
                res.set_content(page == pages.end() ? "[]" : page->second, "application/json");
            });
        server.start();
        backend::Client::sharedInstance().initAppIdAPIKey(AppId, ApiKey);
        backend::Client::sharedInstance().setHostURL(server.url(""));
    }

    TestHTTPServer server;
};

class TableSyncTest : public ::testing::Test {
protected:
    // Turns the asynchronous call into a blocking one by running the main loop until the
    // completion sets the flag, for at most 30 seconds. Null means success. After a timeout the
    // result is null too, but the failed expectation marks the test.
    std::shared_ptr<ns::Error> syncMedicines03() {
        bool done = false;
        std::shared_ptr<ns::Error> result;
        adapter->synchAllMedicine_03_WithCompletion([&](const std::shared_ptr<ns::Error>& error) {
            done = true;
            result = error;
        });
        EXPECT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return done; }, 30));
        return result;
    }

    // Members are destroyed in reverse order, so the adapter and the server go first and the home
    // folder outlives both.
    TestHome home;
    ScriptedBackend scripted;
    std::shared_ptr<MyNetworkAdapterBackendLess> adapter = std::make_shared<MyNetworkAdapterBackendLess>();
};

TEST_F(TableSyncTest, SameIdentifierTwiceInAPageEndsAsOneRecordWithTheSecondValues) {
    ns::Dictionary second = medicine("M-1", Base, Base + 10, "Second", "2,00");
    // The later record lacks this key altogether, which is different from carrying it with an
    // empty value.
    second.erase("Competitor");
    scripted.pages["BK_MEDICINE_03@0"] =
        ns::Value(ns::Array{medicine("M-1", Base, std::nullopt, "First", "1,00"), second}).toJSON();
    scripted.start();

    EXPECT_FALSE(syncMedicines03());

    // The record made for the first entry must be found again for the second within the same page,
    // before relying on anything saved.
    EXPECT_EQ(MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyMedicine")->size(), 1u);
    auto stored = MyDataManager::instance()->getMedicine("M-1");
    EXPECT_EQ(stored->name(), "Second");
    EXPECT_EQ(stored->price(), "2,00");
    EXPECT_FALSE(stored->competitor()); // a key the record lacks clears the attribute
}

TEST_F(TableSyncTest, StoredRecordsOfAPageAreWrittenInPlaceAndNewOnesOnce) {
    {
        auto stored = std::dynamic_pointer_cast<MyMedicine>(
            MyCoreDataManager::instance()->fetchOrCreateEntityWithIDWithType(std::string("M-1"),
                                                                             "MyMedicine"));
        ASSERT_TRUE(stored);
        stored->setName("Stored");
        // Saved first, so the sync meets a stored record and not merely a pending one.
        MyCoreDataManager::instance()->save();
    }
    // Three entries lead to two records: M-1 is already stored and gets updated, while M-2 is
    // created by the first entry and overwritten by the third.
    scripted.pages["BK_MEDICINE_03@0"] =
        ns::Value(ns::Array{medicine("M-2", Base, std::nullopt, "New"),
                            medicine("M-1", Base + 1, Base + 5, "Changed", "3,00"),
                            medicine("M-2", Base + 2, Base + 6, "New again")})
            .toJSON();
    scripted.start();

    EXPECT_FALSE(syncMedicines03());

    EXPECT_EQ(MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyMedicine")->size(), 2u);
    EXPECT_EQ(MyDataManager::instance()->getMedicine("M-1")->name(), "Changed");
    EXPECT_EQ(MyDataManager::instance()->getMedicine("M-1")->price(), "3,00");
    EXPECT_EQ(MyDataManager::instance()->getMedicine("M-2")->name(), "New again");
}

TEST_F(TableSyncTest, RecordWithoutIdentifierOrDatesLeavesTheLastUpdateRowsAlone) {
    // Its creation date lies far ahead of Base. If a record without an identifier were counted,
    // the last update date would jump forward and later syncs would ask from too late a point.
    ns::Dictionary anonymous = medicine("X", Base + 999999);
    anonymous.erase("objectId");
    ns::Dictionary undated = medicine("M-2", Base);
    undated.erase("created");
    undated.erase("updated");
    scripted.pages["BK_MEDICINE_03@0"] = ns::Value(ns::Array{anonymous, undated}).toJSON();
    scripted.start();
    ns::LogCapture log(true);

    EXPECT_FALSE(syncMedicines03());

    EXPECT_TRUE(log.contains("Record of MyMedicine without an objectId not written"));
    // The one record is M-2: missing dates do not stop a record from being written, a missing
    // identifier does.
    EXPECT_EQ(MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyMedicine")->size(), 1u);
    auto row = MyDataManager::instance()->getConstants("KEY_LAST_UPDATE_MEDICINE_03");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->valueDate(), date(949579200)); // still the default date
    EXPECT_FALSE(row->entityID());
}

TEST_F(TableSyncTest, FaultIsLoggedAndTheCallerGetsTheEmptyError) {
    scripted.faults["BK_MEDICINE_03@0"] = {500, R"({"code":500,"message":"injected fault"})"};
    scripted.start();
    ns::LogCapture log(true);

    auto error = syncMedicines03();

    ASSERT_TRUE(error);
    // An error object does arrive, so failure can be told from success, but its code is 0 and not
    // 500. The server's message is found in the log alone.
    EXPECT_EQ(error->code(), 0);
    EXPECT_TRUE(log.contains("Error: injected fault"));
}

TEST(MyBackendTableSync, DateTextIgnoresTheDevicesLocaleAndTimeZone) {
    // An Egyptian Arabic locale can bring other digits, and Tokyo is nine hours ahead, which would
    // turn 12:00:00 into 21:00:00. Neither may reach the clause sent to the server.
    ns::Locale::setCurrentLocale(ns::Locale::localeWithLocaleIdentifier("ar_EG"));
    ns::TimeZone::setDefaultTimeZone(*ns::TimeZone::timeZoneWithName("Asia/Tokyo"));
    // The instant is 3 February 2000, noon UTC, written month first. The extra 0.75 second is cut
    // off, not rounded up.
    EXPECT_EQ(MyBackendTableSync::whereClauseForDate(date(949579200.75)),
              "created >= '02/03/2000 12:00:00' OR updated >= '02/03/2000 12:00:00' ");
    // Both settings are process-wide and would otherwise change date and number texts in later
    // tests.
    ns::Locale::resetCurrentLocale();
    ns::TimeZone::resetDefaultTimeZone();
}

} // namespace

// The date stored after a page: never later than the newest date seen, nor
// than a second before the page's last `created`, nor earlier than the date
// the table step started from; no date stays no date.
TEST(MyBackendTableSync, PagingDateStaysBehindEveryRecordStillToCome) {
    const auto at = [](double seconds) {
        return std::optional<ns::Date>(ns::Date::dateWithTimeIntervalSince1970(seconds));
    };
    const std::optional<ns::Date> none;
    // In the first row the page's last creation less one second is 299, which is below the newest
    // date 500 and above the start 100, so 299 is stored. In the fourth row the same 299 lies
    // before the start, so the result is raised to 400.
    const struct {
        std::optional<ns::Date> start, newest, lastCreated, expected;
    } cases[] = {
        {at(100), at(500), at(300), at(299)},       // an early record updated late
        {at(100), at(250), at(300), at(250)},       // the newest is behind the page's end
        {at(100), at(300.7), at(300.7), at(299.7)}, // the clause drops the fraction
        {at(400), at(500), at(300), at(400)},       // matched by `updated`: never before the start
        {at(100), at(500), none, at(100)},          // a last record without `created`
        {none, none, at(300), none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyBackendTableSync::pagingDate(c.start, c.newest, c.lastCreated), c.expected);
    }
}
