// Miradune's table sync end to end: the sample backend program, the backend
// client, the engine and the store.
#include "SyncTestSupport.h"
#include "TestHome.h"

#include "MyBackendTableSync.h"
#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyDataManager.h"
#include "MyMedicine.h"
#include "MyNetworkAdapterBackendLess.h"
#include "MyUpdateManager.h"

#include "backend/Client.h"
#include "foundation/DateFormatter.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "store/ManagedObjectContext.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

namespace {

using namespace synctest;

const std::string DefaultDateText = "02/03/2000 12:00:00";
const std::vector<std::string> Tables = {"BK_CONSTANTS", "BK_MEDICINE_01", "BK_MEDICINE_02",
                                         "BK_MEDICINE_03"};

std::string dateText(const ns::Date& date) {
    ns::DateFormatter formatter;
    formatter.setDateFormat("MM/dd/yyyy HH:mm:ss");
    formatter.setTimeZone(*ns::TimeZone::timeZoneWithName("UTC"));
    formatter.setLocale(ns::Locale::localeWithLocaleIdentifier("en_US_POSIX"));
    return formatter.stringFromDate(date);
}

// One find ahead while a test checks each find the backend sees; restored afterwards.
struct OnePageAhead {
    OnePageAhead() { MyBackendTableSync::setPagesAhead(1); }
    ~OnePageAhead() { MyBackendTableSync::setPagesAhead(MyBackendTableSync::DefaultPagesAhead); }
};

// Whether every find of the list asks the table with the clause of `first`
// at a further offset than the one before it.
bool furtherOffsetsOfTheSameClause(const std::string& first, const std::vector<std::string>& finds) {
    const auto offsetOf = [](const std::string& target) {
        const size_t at = target.find("offset=");
        return at == std::string::npos ? -1 : std::atoi(target.c_str() + at + 7);
    };
    const auto clauseOf = [](const std::string& target) { return target.substr(target.find("&where=")); };
    int previous = offsetOf(first);
    for (const auto& find : finds) {
        if (clauseOf(find) != clauseOf(first) || offsetOf(find) <= previous) {
            return false;
        }
        previous = offsetOf(find);
    }
    return true;
}

class SyncTest : public ::testing::Test, protected SyncBackendParts {
protected:
    void SetUp() override { setUpTables(Tables); }
    void TearDown() override { stopRecordingEvents(); }

    // Starts a run; its completion writes "completion" among the events.
    void startSync(int& completions, std::shared_ptr<ns::Error>& error) {
        adapter->synchBaseDataWithCompletion(
            [this, &completions, &error](const std::shared_ptr<ns::Error>& e) {
                ++completions;
                error = e;
                events.push_back(e ? "completion with error" : "completion");
            });
    }

    // One run to its end; answers the completion's error.
    std::shared_ptr<ns::Error> sync() {
        int completions = 0;
        std::shared_ptr<ns::Error> error;
        startSync(completions, error);
        EXPECT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return completions > 0; }, 60));
        ns::RunLoop::mainRunLoop().runUntilIdle();
        EXPECT_EQ(completions, 1);
        return error;
    }

    std::vector<std::string> findsOf(const std::string& table) const {
        std::vector<std::string> found;
        for (const auto& target : proxy.targets()) {
            if (target.rfind("/api/data/" + table + "?", 0) == 0) {
                found.push_back(target);
            }
        }
        return found;
    }

    static std::optional<ns::Date> lastUpdate(const std::string& key) {
        auto row = MyDataManager::instance()->getConstants(key);
        return row ? row->valueDate() : std::nullopt;
    }
    static size_t medicineCount() {
        return MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyMedicine")->size();
    }

    TestHome home;
    std::shared_ptr<MyNetworkAdapterBackendLess> adapter = std::make_shared<MyNetworkAdapterBackendLess>();
};

TEST_F(SyncTest, FirstRunBringsEveryTableInPagesOfAHundredFromTheDefaultDate) {
    OnePageAhead onePageAhead;
    setTable("BK_CONSTANTS",
             {constant("K-1", Base, "PASSWORD_NEEDED", "0"), constant("K-2", Base + 1, "X", "y")});
    setTable("BK_MEDICINE_01", medicines("A", 250));
    setTable("BK_MEDICINE_02", medicines("B", 100, Base + 86400));
    setTable("BK_MEDICINE_03", medicines("C", 3));
    startBackend();
    // Before each further page of BK_MEDICINE_01 is handled, the last page's
    // date is stored and saved: while the table is paging, a second before
    // the page's last record (records still to come are created no earlier).
    std::vector<std::pair<std::optional<ns::Date>, bool>> storedBeforePage;
    proxy.beforeForwarding = [&](const httplib::Request& req) {
        if (req.target.rfind("/api/data/BK_MEDICINE_01?", 0) == 0 && req.get_param_value("offset") != "0") {
            onMainThread([&] {
                storedBeforePage.emplace_back(
                    lastUpdate("KEY_LAST_UPDATE_MEDICINE_01"),
                    MyCoreDataManager::instance()->managedObjectContext()->hasChanges());
            });
        }
    };
    ns::LogCapture log(true);

    EXPECT_FALSE(sync());

    EXPECT_EQ(findsOf("BK_CONSTANTS"),
              (std::vector<std::string>{findTarget("BK_CONSTANTS", 0, DefaultDateText),
                                        findTarget("BK_CONSTANTS", 100, DefaultDateText)}));
    std::vector<std::string> pages;
    for (int offset : {0, 100, 200, 300}) {
        pages.push_back(findTarget("BK_MEDICINE_01", offset, DefaultDateText));
    }
    EXPECT_EQ(findsOf("BK_MEDICINE_01"), pages);
    // Exactly a hundred records: a second request, which comes back empty.
    EXPECT_EQ(findsOf("BK_MEDICINE_02").size(), 2u);
    EXPECT_EQ(findsOf("BK_MEDICINE_03").size(), 2u);
    EXPECT_EQ(proxy.targets().size(), 10u);

    ASSERT_EQ(storedBeforePage.size(), 3u);
    EXPECT_EQ(storedBeforePage[0].first, date(Base + 60 * 99 - 1));
    EXPECT_EQ(storedBeforePage[1].first, date(Base + 60 * 199 - 1));
    EXPECT_EQ(storedBeforePage[2].first, date(Base + 60 * 249 - 1));
    // The empty page that ends the table stores the newest date seen.
    EXPECT_EQ(lastUpdate("KEY_LAST_UPDATE_MEDICINE_01"), date(Base + 60 * 249));
    for (const auto& stored : storedBeforePage) {
        EXPECT_FALSE(stored.second) << "the page was not saved";
    }
    EXPECT_EQ(lastUpdate("KEY_LAST_UPDATE_MEDICINE_02"), date(Base + 86400 + 60 * 99));
    EXPECT_EQ(lastUpdate("KEY_LAST_UPDATE_CONSTANTS"), date(Base + 1));

    EXPECT_EQ(medicineCount(), 353u);
    auto medicine = MyDataManager::instance()->getMedicine("A-042");
    ASSERT_TRUE(medicine);
    EXPECT_EQ(medicine->name(), "Medicine A-042");
    EXPECT_EQ(medicine->price(), "1,00");
    EXPECT_EQ(medicine->competitor(), "C-A-042");
    EXPECT_EQ(medicine->created(), date(Base + 60 * 42));
    EXPECT_FALSE(medicine->updated());
    EXPECT_EQ(MyDataManager::instance()->getConstants("PASSWORD_NEEDED")->valueString(), "0");
    EXPECT_FALSE(MyCoreDataManager::instance()->managedObjectContext()->hasChanges());

    for (const char* line : {"Successfully retrieved 2 BK_CONSTANTS objects",
                             "Successfully retrieved 100 BK_MEDICINE_01 objects",
                             "Successfully retrieved 50 BK_MEDICINE_01 objects",
                             "Successfully retrieved 0 BK_MEDICINE_03 objects"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
}

TEST_F(SyncTest, SecondRunAsksOnlyForNewerRecordsAndUpdatesThemInPlace) {
    setTable("BK_MEDICINE_01", medicines("A", 5));
    startBackend();
    ASSERT_FALSE(sync());
    ASSERT_EQ(medicineCount(), 5u);

    // Changed on the server: a new price, a price taken away (updated within a
    // second, with a fraction), and a new record.
    ns::Dictionary repriced = medicine("A-001", Base + 60, Base + 90000.5, "", "9,99");
    ns::Dictionary unpriced = medicine("A-003", Base + 180, Base + 90000.25);
    unpriced["Price"] = ns::Value();
    ns::Dictionary added = medicine("A-100", Base + 89000);
    ASSERT_EQ(control(backend.address(), "/control/upsert?table=BK_MEDICINE_01",
                      ns::Value(ns::Array{repriced, unpriced, added}).toJSON()),
              200);
    proxy.clear();
    auto medicineBefore = MyDataManager::instance()->getMedicine("A-001");

    ASSERT_FALSE(sync());

    EXPECT_EQ(findsOf("BK_MEDICINE_01"),
              (std::vector<std::string>{findTarget("BK_MEDICINE_01", 0, dateText(date(Base + 240))),
                                        findTarget("BK_MEDICINE_01", 100, dateText(date(Base + 240)))}));
    EXPECT_EQ(findsOf("BK_MEDICINE_02"),
              std::vector<std::string>{findTarget("BK_MEDICINE_02", 0, DefaultDateText)});
    EXPECT_EQ(medicineCount(), 6u);
    auto medicine = MyDataManager::instance()->getMedicine("A-001");
    EXPECT_EQ(medicine, medicineBefore); // the same record, updated in place
    EXPECT_EQ(medicine->price(), "9,99");
    EXPECT_FALSE(MyDataManager::instance()->getMedicine("A-003")->price());
    EXPECT_EQ(lastUpdate("KEY_LAST_UPDATE_MEDICINE_01"), date(Base + 90000.5));

    // The clause drops the fraction: both records of that second come again,
    // are written in place, and the date stays where it was.
    proxy.clear();
    ns::LogCapture log(true);
    ASSERT_FALSE(sync());
    EXPECT_EQ(findsOf("BK_MEDICINE_01").front(),
              findTarget("BK_MEDICINE_01", 0, dateText(date(Base + 90000))));
    EXPECT_TRUE(log.contains("Successfully retrieved 2 BK_MEDICINE_01 objects"));
    EXPECT_EQ(medicineCount(), 6u);
    EXPECT_EQ(lastUpdate("KEY_LAST_UPDATE_MEDICINE_01"), date(Base + 90000.5));
}

TEST_F(SyncTest, NewestDateTakesUpdatedOverCreated) {
    // In server order (by created): updated moves the date to 12:00; a record
    // without updated moves it by its created (12:30); a later created does
    // not count when updated is there and earlier (11:00).
    setTable("BK_MEDICINE_03",
             {medicine("M-1", Base + 10 * 3600, Base + 12 * 3600), medicine("M-2", Base + 12.5 * 3600),
              medicine("M-3", Base + 13 * 3600, Base + 11 * 3600)});
    startBackend();
    ASSERT_FALSE(sync());
    EXPECT_EQ(lastUpdate("KEY_LAST_UPDATE_MEDICINE_03"), date(Base + 12.5 * 3600));
}

// The records of the stored second come again (a record stamped within it
// after the last run is not missed): a table that had records costs its
// boundary page and the empty one, an empty table one find.
TEST_F(SyncTest, RunWithoutChangesAsksEachTableFromItsDateAndPostsInOrder) {
    setTable("BK_CONSTANTS", {constant("K-1", Base, "A", "b")});
    setTable("BK_MEDICINE_02", medicines("B", 2));
    startBackend();
    ASSERT_FALSE(sync());
    proxy.clear();
    events.clear();

    ASSERT_FALSE(sync());

    EXPECT_EQ(proxy.targets().size(), 6u);
    EXPECT_EQ(findsOf("BK_MEDICINE_01").size(), 1u);
    EXPECT_EQ(medicineCount(), 2u);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "EVENT_SYNCH_CONSTANTS_COMPLETED", "EVENT_SYNCH_MEDICINE_01_COMPLETED",
                          "EVENT_SYNCH_MEDICINE_02_COMPLETED", "EVENT_SYNCH_BASE_DATA_COMPLETED",
                          "completion", "EVENT_SYNCH_MEDICINE_03_COMPLETED"}));
}

TEST_F(SyncTest, FaultOnTheThirdTableKeepsWhatWasWrittenAndStopsTheChain) {
    setTable("BK_CONSTANTS", {constant("K-1", Base, "A", "b")});
    setTable("BK_MEDICINE_01", medicines("A", 3));
    setTable("BK_MEDICINE_02", medicines("B", 250));
    setTable("BK_MEDICINE_03", medicines("C", 3));
    startBackend();
    // The second page of BK_MEDICINE_02 meets a fault of the server.
    proxy.beforeForwarding = [&](const httplib::Request& req) {
        if (req.target.rfind("/api/data/BK_MEDICINE_02?", 0) == 0 && req.get_param_value("offset") == "100") {
            EXPECT_EQ(control(backend.address(), "/control/fail?table=BK_MEDICINE_02&status=503"), 200);
        }
    };
    ns::LogCapture log(true);

    auto error = sync();

    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "");
    EXPECT_EQ(error->code(), 0);
    EXPECT_EQ(error->localizedDescription(), "");
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_SYNCH_CONSTANTS_COMPLETED",
                                                "EVENT_SYNCH_MEDICINE_01_COMPLETED", "completion with error",
                                                "EVENT_SYNCH_MEDICINE_02_ERROR"}));
    EXPECT_TRUE(findsOf("BK_MEDICINE_03").empty());
    // Pages asked for ahead of the one that failed are not written.
    std::vector<std::string> finds = findsOf("BK_MEDICINE_02");
    ASSERT_GE(finds.size(), 2u);
    EXPECT_LE(finds.size(), 1u + MyBackendTableSync::pagesAhead());
    EXPECT_EQ(finds[0], findTarget("BK_MEDICINE_02", 0, DefaultDateText));
    std::sort(finds.begin() + 1, finds.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    EXPECT_EQ(finds[1], findTarget("BK_MEDICINE_02", 100, DefaultDateText));
    EXPECT_TRUE(furtherOffsetsOfTheSameClause(finds[1], {finds.begin() + 2, finds.end()}));
    EXPECT_EQ(medicineCount(), 103u);
    EXPECT_TRUE(MyDataManager::instance()->getMedicine("B-099"));
    EXPECT_FALSE(MyDataManager::instance()->getMedicine("B-100"));
    EXPECT_FALSE(MyDataManager::instance()->getMedicine("B-200"));
    EXPECT_EQ(lastUpdate("KEY_LAST_UPDATE_MEDICINE_02"), date(Base + 60 * 99 - 1));
    EXPECT_FALSE(MyCoreDataManager::instance()->managedObjectContext()->hasChanges());
    bool logged = false;
    for (const auto& line : log.lines()) {
        logged = logged || (line.rfind("Error: ", 0) == 0 && line.size() > 7);
    }
    EXPECT_TRUE(logged);

    // The next run goes on from the date reached.
    ASSERT_EQ(control(backend.address(), "/control/reset"), 200);
    proxy.beforeForwarding = nullptr;
    proxy.clear();
    EXPECT_FALSE(sync());
    EXPECT_EQ(findsOf("BK_MEDICINE_02").front(),
              findTarget("BK_MEDICINE_02", 0, dateText(date(Base + 60 * 99 - 1))));
    EXPECT_EQ(medicineCount(), 256u);
}

TEST_F(SyncTest, EachTablesFaultPostsItsOwnErrorNotification) {
    const std::vector<std::string> done = {"EVENT_SYNCH_CONSTANTS_COMPLETED",
                                           "EVENT_SYNCH_MEDICINE_01_COMPLETED",
                                           "EVENT_SYNCH_MEDICINE_02_COMPLETED"};
    const std::vector<std::string> failed = {"EVENT_SYNCH_CONSTANTS_ERROR", "EVENT_SYNCH_MEDICINE_01_ERROR",
                                             "EVENT_SYNCH_MEDICINE_02_ERROR",
                                             "EVENT_SYNCH_MEDICINE_03_ERROR"};
    startBackend();
    for (size_t failing = 0; failing < Tables.size(); ++failing) {
        ASSERT_EQ(control(backend.address(), "/control/reset"), 200);
        ASSERT_EQ(control(backend.address(), "/control/fail?table=" + Tables[failing]), 200);
        events.clear();
        EXPECT_TRUE(sync()) << Tables[failing];
        std::vector<std::string> expected(done.begin(), done.begin() + failing);
        expected.push_back("completion with error");
        expected.push_back(failed[failing]);
        EXPECT_EQ(events, expected);
    }
}

TEST_F(SyncTest, WithoutCompletionTheChainRunsTheSame) {
    startBackend();
    adapter->synchBaseDataWithCompletion(nullptr);
    ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return events.size() == 5; }, 60));
    EXPECT_EQ(events, (std::vector<std::string>{
                          "EVENT_SYNCH_CONSTANTS_COMPLETED", "EVENT_SYNCH_MEDICINE_01_COMPLETED",
                          "EVENT_SYNCH_MEDICINE_02_COMPLETED", "EVENT_SYNCH_BASE_DATA_COMPLETED",
                          "EVENT_SYNCH_MEDICINE_03_COMPLETED"}));
}

TEST_F(SyncTest, TwoRunsBackToBackBothComplete) {
    setTable("BK_MEDICINE_01", medicines("A", 150));
    setTable("BK_MEDICINE_03", medicines("C", 20));
    startBackend();
    int first = 0, second = 0;
    std::shared_ptr<ns::Error> firstError, secondError;
    startSync(first, firstError);
    startSync(second, secondError);
    ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return first > 0 && second > 0; }, 60));
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(firstError);
    EXPECT_FALSE(secondError);
    EXPECT_EQ(medicineCount(), 170u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "EVENT_SYNCH_BASE_DATA_COMPLETED"), 2);
}

TEST_F(SyncTest, ValueOfTheWrongKindIsConvertedOrLeftEmptyWithoutFailingThePage) {
    // Whole columns of another kind: Price numbers, Name booleans; constants
    // with a text ValueNumber.
    ns::Array records = medicines("C", 2);
    for (auto& record : records) {
        ns::Dictionary fields = record.asDictionary();
        fields["Price"] = 4.5;
        fields["Name"] = true;
        record = fields;
    }
    setTable("BK_MEDICINE_03", records);
    ns::Dictionary odd = constant("K-1", Base, "LIMIT", "x");
    odd["ValueNumber"] = "12";
    setTable("BK_CONSTANTS", {odd});
    startBackend();
    ns::LogCapture log(true);

    EXPECT_FALSE(sync());

    auto medicine = MyDataManager::instance()->getMedicine("C-001");
    ASSERT_TRUE(medicine);
    EXPECT_EQ(medicine->price(), "4.5");
    EXPECT_FALSE(medicine->name());
    EXPECT_EQ(medicine->owner(), "KV");
    EXPECT_FALSE(MyDataManager::instance()->getConstants("LIMIT")->valueNumber());
    EXPECT_FALSE(MyCoreDataManager::instance()->managedObjectContext()->hasChanges());
    EXPECT_TRUE(log.contains(
        "Record C-001 of MyMedicine: the value of name does not fit the attribute and is left empty"));
    EXPECT_TRUE(log.contains(
        "Record K-1 of MyConstants: the value of valueNumber does not fit the attribute and is left empty"));
}

// What the backend is asked, with the next page asked for while a page is
// written: the same finds, clauses and offsets in the same order as one
// find after another, exactly one handler call per find, and nothing asked
// after an empty page or a fault.
TEST_F(SyncTest, TheBackendSeesTheSameFindsInTheSameOrder) {
    OnePageAhead onePageAhead;
    setTable("BK_CONSTANTS", {constant("K-1", Base, "A", "b")});
    setTable("BK_MEDICINE_01", medicines("A", 230));
    setTable("BK_MEDICINE_03", medicines("C", 100, Base + 86400));
    startBackend();
    ns::LogCapture log(true);
    ASSERT_FALSE(sync());

    std::vector<std::string> expected = {findTarget("BK_CONSTANTS", 0, DefaultDateText),
                                         findTarget("BK_CONSTANTS", 100, DefaultDateText)};
    for (int offset : {0, 100, 200, 300}) {
        expected.push_back(findTarget("BK_MEDICINE_01", offset, DefaultDateText));
    }
    expected.push_back(findTarget("BK_MEDICINE_02", 0, DefaultDateText));
    for (int offset : {0, 100}) {
        expected.push_back(findTarget("BK_MEDICINE_03", offset, DefaultDateText));
    }
    EXPECT_EQ(proxy.targets(), expected);
    size_t handled = 0;
    for (const auto& line : log.lines()) {
        handled += line.rfind("Successfully retrieved ", 0) == 0;
    }
    EXPECT_EQ(handled, expected.size());

    // A second run after changes: each table from its own date; a fault on
    // the second page of BK_MEDICINE_01 ends the run there.
    ASSERT_EQ(control(backend.address(), "/control/upsert?table=BK_MEDICINE_01",
                      ns::Value(medicines("N", 150, Base + 90000)).toJSON()),
              200);
    proxy.clear();
    proxy.beforeForwarding = [&](const httplib::Request& req) {
        if (req.target.rfind("/api/data/BK_MEDICINE_01?", 0) == 0 && req.get_param_value("offset") == "100") {
            EXPECT_EQ(control(backend.address(), "/control/fail?table=BK_MEDICINE_01&status=503"), 200);
        }
    };
    events.clear();
    EXPECT_TRUE(sync());
    const std::string medicinesDate = dateText(date(Base + 60 * 229));
    // K-1 comes again (the stored second), then the empty page.
    EXPECT_EQ(proxy.targets(),
              (std::vector<std::string>{findTarget("BK_CONSTANTS", 0, dateText(date(Base))),
                                        findTarget("BK_CONSTANTS", 100, dateText(date(Base))),
                                        findTarget("BK_MEDICINE_01", 0, medicinesDate),
                                        findTarget("BK_MEDICINE_01", 100, medicinesDate)}));
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_SYNCH_CONSTANTS_COMPLETED", "completion with error",
                                                "EVENT_SYNCH_MEDICINE_01_ERROR"}));
    // The first page: A-229 again (the stored second) and 99 new ones.
    EXPECT_EQ(medicineCount(), 429u);
}

// A first run stopped by a fault after two pages loses nothing, although
// records of its first pages were updated later than every record still to
// come, and two records at the page boundary share one second.
TEST_F(SyncTest, AnInterruptedFirstRunIsCompletedByTheNextWithEveryRecordOnce) {
    ns::Array records = medicines("A", 350);
    for (int i : {3, 42, 150}) {
        ns::Dictionary fields = records[i].asDictionary();
        fields["updated"] = date(Base + 30 * 86400 + i);
        records[i] = fields;
    }
    for (int i : {199, 200}) {
        ns::Dictionary fields = records[i].asDictionary();
        fields["created"] = date(Base + 60 * 199 + (i == 199 ? 0.2 : 0.7));
        records[i] = fields;
    }
    setTable("BK_MEDICINE_01", records);
    startBackend();
    // The pages from offset 200 on fail, in whatever order those on their
    // way arrive.
    proxy.answerInstead = [&](const httplib::Request& req, httplib::Response& res) {
        if (req.target.rfind("/api/data/BK_MEDICINE_01?", 0) != 0 ||
            std::stoi(req.get_param_value("offset")) < 200) {
            return false;
        }
        res.status = 503;
        res.set_content(R"({"code":503,"message":"injected fault"})", "application/json");
        return true;
    };
    ns::LogCapture log(true);
    ASSERT_TRUE(sync());
    EXPECT_EQ(medicineCount(), 200u);

    proxy.answerInstead = nullptr;
    EXPECT_FALSE(sync());

    auto all = MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyMedicine");
    ASSERT_TRUE(all);
    std::set<std::string> identifiers;
    for (const auto& object : *all) {
        identifiers.insert(*object->stringValueForKey("entityID"));
    }
    EXPECT_EQ(all->size(), 350u);
    EXPECT_EQ(identifiers.size(), 350u);
    EXPECT_EQ(lastUpdate("KEY_LAST_UPDATE_MEDICINE_01"), date(Base + 30 * 86400 + 150));
}

} // namespace

namespace {

// Pages asked for ahead are written strictly in offset order: while the
// answer of the second page is held back, the third has come back, yet only
// the first page is written and its date stored.
TEST_F(SyncTest, PagesAskedAheadAreWrittenInOrderWhileAnEarlierOneIsLate) {
    ASSERT_GE(MyBackendTableSync::pagesAhead(), 2);
    setTable("BK_MEDICINE_01", medicines("A", 750));
    startBackend();
    const std::string lastAhead = "offset=200&";
    size_t writtenWhileLate = 0;
    std::optional<ns::Date> storedWhileLate;
    proxy.beforeForwarding = [&](const httplib::Request& req) {
        if (req.target.rfind("/api/data/BK_MEDICINE_01?", 0) != 0 || req.get_param_value("offset") != "100") {
            return;
        }
        // Until the third page has been asked for and answered.
        for (int i = 0; i < 200; ++i) {
            const auto targets = proxy.targets();
            if (std::any_of(targets.begin(), targets.end(),
                            [&](const std::string& t) { return t.find(lastAhead) != std::string::npos; }))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        onMainThread([&] {
            writtenWhileLate = medicineCount();
            storedWhileLate = lastUpdate("KEY_LAST_UPDATE_MEDICINE_01");
        });
    };
    ns::LogCapture log(true);

    EXPECT_FALSE(sync());

    EXPECT_EQ(writtenWhileLate, 100u);
    EXPECT_EQ(storedWhileLate, date(Base + 60 * 99 - 1));
    EXPECT_EQ(medicineCount(), 750u);
    EXPECT_EQ(lastUpdate("KEY_LAST_UPDATE_MEDICINE_01"), date(Base + 60 * 749));
    // Every page handled once, in order; finds past the end are dropped unheard.
    std::vector<std::string> handled;
    for (const auto& line : log.lines()) {
        if (line.find("BK_MEDICINE_01 objects") != std::string::npos) {
            handled.push_back(line);
        }
    }
    std::vector<std::string> expected(7, "Successfully retrieved 100 BK_MEDICINE_01 objects");
    expected.push_back("Successfully retrieved 50 BK_MEDICINE_01 objects");
    expected.push_back("Successfully retrieved 0 BK_MEDICINE_01 objects");
    EXPECT_EQ(handled, expected);
    std::vector<std::string> finds = findsOf("BK_MEDICINE_01");
    EXPECT_GE(finds.size(), 9u);
    EXPECT_LE(finds.size(), 8u + MyBackendTableSync::pagesAhead());
}

// The boundary second: a record created, and an update stamped, in the very
// second of the stored date come with the next run; a table whose records
// all share one second (more than a page of them) ends each run, with every
// record once.
TEST_F(SyncTest, RecordsOfTheStoredSecondArriveAndTheirPagesEnd) {
    ns::Array oneSecond = medicines("S", 150, Base);
    for (auto& record : oneSecond) {
        ns::Dictionary fields = record.asDictionary();
        fields["created"] = date(Base + 7200);
        record = fields;
    }
    const struct {
        std::string table, key;
        ns::Array records;
        double storedSecond;
    } cases[] = {
        {"BK_MEDICINE_02", "KEY_LAST_UPDATE_MEDICINE_02", medicines("A", 5), Base + 240},
        {"BK_MEDICINE_03", "KEY_LAST_UPDATE_MEDICINE_03", oneSecond, Base + 7200},
    };
    for (const auto& c : cases) {
        setTable(c.table, c.records);
    }
    startBackend();
    ASSERT_FALSE(sync());
    ASSERT_EQ(medicineCount(), 155u);

    // In the stored second, after the run: a new record, and an update of
    // the first one.
    for (const auto& c : cases) {
        ns::Dictionary added = medicine("NEW-" + c.table, c.storedSecond);
        ns::Dictionary updated = c.records[0].asDictionary();
        updated["updated"] = date(c.storedSecond);
        updated["Price"] = "7,77";
        ASSERT_EQ(control(backend.address(), "/control/upsert?table=" + c.table,
                          ns::Value(ns::Array{added, updated}).toJSON()),
                  200);
    }
    EXPECT_FALSE(sync());
    EXPECT_EQ(medicineCount(), 157u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_TRUE(MyDataManager::instance()->getMedicine("NEW-" + c.table));
        EXPECT_EQ(MyDataManager::instance()->getMedicine(c.records[0]["objectId"].asString())->price(),
                  "7,77");
        EXPECT_EQ(lastUpdate(c.key), date(c.storedSecond));
    }

    // Again: the boundary records come again, every run ends, nothing doubles.
    for (int run = 0; run < 2; ++run) {
        proxy.clear();
        EXPECT_FALSE(sync());
        EXPECT_EQ(medicineCount(), 157u);
        EXPECT_GE(findsOf("BK_MEDICINE_03").size(), 3u); // 152 records of one second, then the empty page
        for (const auto& c : cases) {
            EXPECT_EQ(lastUpdate(c.key), date(c.storedSecond));
        }
    }
}

} // namespace
