// Loading tables from data files, the page order, the wire form of records,
// and upserts.

#include "DateText.h"
#include "Fault.h"
#include "TableStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace backendserver;
using backendserver::testing::TemporaryFolder;
using nlohmann::json;

namespace {

json dateValue(const std::string& iso) {
    return {{"$date", iso}};
}

json record(const std::string& id, const std::string& created) {
    return {{"objectId", id}, {"created", dateValue(created)}, {"updated", nullptr}};
}

std::vector<std::string> ids(const std::string& page) {
    std::vector<std::string> result;
    for (const auto& r : json::parse(page)) {
        result.push_back(r["objectId"].get<std::string>());
    }
    return result;
}

TEST(DateText, ReadsAndWritesTheTwoDateForms) {
    EXPECT_EQ(DateText::parseIso("2000-02-03T12:00:00.000Z"), 949579200000);
    EXPECT_EQ(DateText::parseIso("2000-02-03T12:00:00Z"), 949579200000);
    EXPECT_EQ(DateText::parseIso("2000-02-03T12:00:00.5Z"), 949579200500);
    EXPECT_EQ(DateText::parseIso("1969-12-31T23:59:59.999Z"), -1);
    EXPECT_EQ(DateText::parseIso("2000-02-03T13:00:00+01:00"), 949579200000);
    EXPECT_EQ(DateText::parseIso("2000-02-03T12:00:00.0079Z"), 949579200007);
    EXPECT_EQ(DateText::formatIso(-1), "1969-12-31T23:59:59.999Z");
    EXPECT_EQ(DateText::formatIso(949579200007), "2000-02-03T12:00:00.007Z");
    EXPECT_EQ(DateText::parseQueryDate("02/03/2000 12:00:00"), 949579200000);
    EXPECT_EQ(DateText::parseQueryDate("02/29/2000 23:59:59"), 951868799000);
    for (const char* bad :
         {"2000-02-03 12:00:00Z", "2000-02-03T12:00:00.000", "2000-02-03T12:00:00.Z", "2000-02-30T12:00:00Z",
          "2000-13-01T00:00:00Z", "2000-02-03T12:00:00+0100", "2000-02-03T12:60:00Z", "2023-02-29T00:00:00Z",
          "2024-04-31T00:00:00Z", "", "x"}) {
        EXPECT_FALSE(DateText::parseIso(bad)) << bad;
    }
    for (const char* bad :
         {"02/29/2001 12:00:00", "2/3/2000 12:00:00", "02/03/2000 12:00", "02/03/2000T12:00:00",
          "02/03/2000 24:00:00", "02/03/2000 12:00:00 ", "13/01/2000 00:00:00"}) {
        EXPECT_FALSE(DateText::parseQueryDate(bad)) << bad;
    }
}

TEST(TableStore, PagesAreOrderedByCreatedThenObjectId) {
    // Inserted out of order, with three records created in the same millisecond.
    json records =
        json::array({record("d", "2024-01-02T00:00:00.000Z"), record("c", "2024-01-01T00:00:00.000Z"),
                     record("a", "2024-01-01T00:00:00.000Z"), record("e", "2023-12-31T23:59:59.999Z"),
                     record("b", "2024-01-01T00:00:00.000Z"), record("f", "2024-01-01T00:00:00.001Z")});
    TableStore store;
    store.addTable("T", records.dump());
    const std::vector<std::string> all = {"e", "a", "b", "c", "f", "d"};
    EXPECT_EQ(ids(store.find("T", std::nullopt, 100, 0)), all);
    std::vector<std::string> paged;
    for (int offset = 0;; offset += 4) {
        const auto page = ids(store.find("T", std::nullopt, 4, offset));
        if (page.empty()) {
            break;
        }
        paged.insert(paged.end(), page.begin(), page.end());
    }
    EXPECT_EQ(paged, all);
    EXPECT_EQ(ids(store.find("T", std::nullopt, 2, 1)), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(ids(store.find("T", std::nullopt, 10, 1000000000000)).empty());
    EXPECT_EQ(ids(store.find("T", "created > '01/01/2024 00:00:00'", 2, 1)), (std::vector<std::string>{"d"}));
}

TEST(TableStore, RecordsGoOutInTheWireForm) {
    using ordered = nlohmann::ordered_json;
    const auto odate = [](const char* iso) { return ordered{{"$date", iso}}; };
    ordered first = {{"objectId", "m1"},
                     {"created", odate("2024-05-01T10:00:00Z")},
                     {"updated", odate("2024-05-02T11:30:15.250Z")},
                     {"Name", "Velotrin"},
                     {"Price", "12,50"},
                     {"Stock", 7},
                     {"Weight", 0.25},
                     {"Enabled", true},
                     {"ValueDate", odate("2001-01-01T00:00:00.000Z")}};
    ordered second = {{"created", odate("2024-05-03T00:00:00.000Z")}, {"objectId", "m2"}, {"Name", "Brenil"}};
    TableStore store;
    store.addTable("BK_MEDICINE_01", ordered::array({first, second}).dump());

    const ordered page = ordered::parse(store.find("BK_MEDICINE_01", std::nullopt, 10, 0));
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0]["created"], odate("2024-05-01T10:00:00.000Z"));
    EXPECT_EQ(page[0]["updated"], odate("2024-05-02T11:30:15.250Z"));
    EXPECT_EQ(page[0]["Price"], "12,50");
    EXPECT_TRUE(page[0]["Stock"].is_number_integer());
    EXPECT_EQ(page[0]["Stock"], 7);
    EXPECT_DOUBLE_EQ(page[0]["Weight"].get<double>(), 0.25);
    EXPECT_EQ(page[0]["Enabled"], true);
    EXPECT_EQ(page[0]["ValueDate"], odate("2001-01-01T00:00:00.000Z"));
    // Every column of the table is in every record, the fixed three first.
    const ordered& m2 = page[1];
    std::vector<std::string> keys;
    for (auto it = m2.begin(); it != m2.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"objectId", "created", "updated", "Name", "Price", "Stock",
                                              "Weight", "Enabled", "ValueDate"}));
    EXPECT_TRUE(m2["updated"].is_null());
    EXPECT_TRUE(m2["Price"].is_null());
    EXPECT_TRUE(m2["Enabled"].is_null());
}

TEST(TableStore, LoadsEveryTableFileOfAFolder) {
    TemporaryFolder folder;
    folder.write("BK_B.json", json::array({record("b1", "2024-01-01T00:00:00Z")}).dump());
    folder.write("BK_A.json", "[]");
    folder.write("settings.json", R"({"appId": "A", "apiKey": "K"})");
    folder.write("notes.txt", "not a table");
    folder.write("files/BK_C.json", "[]");
    TableStore store;
    store.loadDirectory(folder.path());
    EXPECT_EQ(store.tableNames(), (std::vector<std::string>{"BK_A", "BK_B"}));
    EXPECT_EQ(store.find("BK_A", std::nullopt, 10, 0), "[]");
    EXPECT_EQ(store.columns("BK_A").size(), 3u);
    try {
        store.find("BK_C", std::nullopt, 10, 0);
        FAIL() << "unknown table answered";
    } catch (const Fault& fault) {
        EXPECT_EQ(fault.status(), 404);
    }
}

TEST(TableStore, BadDataFilesAreRefusedWithTheFileAndTheFault) {
    const std::string created = R"("created": {"$date": "2024-01-01T00:00:00.000Z"})";
    const struct {
        std::string file;
        std::string content;
        std::string message;
    } cases[] = {
        {"BK_X.json", "[{", "BK_X.json: not valid JSON"},
        {"BK_X.json", R"({"objectId": "a"})", "not a JSON array of records"},
        {"BK_X.json", "[1]", "record 1: not a JSON object"},
        {"BK_X.json", "[{" + created + "}]", "record 1: no objectId text"},
        {"BK_X.json", R"([{"objectId": "", )" + created + "}]", "no objectId text"},
        {"BK_X.json", R"([{"objectId": 5, )" + created + "}]", "no objectId text"},
        {"BK_X.json", R"([{"objectId": "a"}])", "record 1: no 'created' date"},
        {"BK_X.json", R"([{"objectId": "a", "created": "2024-01-01T00:00:00.000Z"}])",
         "'created' is not a date"},
        {"BK_X.json", R"([{"objectId": "a", )" + created + R"(, "updated": 5}])", "'updated' is neither"},
        {"BK_X.json", R"([{"objectId": "a", "created": {"$date": "2024-13-01T00:00:00Z"}}])",
         "'created' is not a date of the form"},
        {"BK_X.json", R"([{"objectId": "a", "created": {"$date": "2024-02-31T00:00:00Z"}}])",
         "the month has no day 31"},
        {"BK_X.json", R"([{"objectId": "a", )" + created + R"(, "Tags": ["x"]}])",
         "'Tags' is neither a text, a number"},
        {"BK_X.json", R"([{"objectId": "a", )" + created + R"(, "Owner": {"name": "KV"}}])",
         "'Owner' is neither"},
        {"BK_X.json",
         R"([{"objectId": "a", )" + created + R"(, "Price": "1,00"}, {"objectId": "b", )" + created +
             R"(, "Price": 1}])",
         "record 2: column 'Price' holds text values, not number"},
        {"BK_X.json", R"([{"objectId": "a", )" + created + R"(}, {"objectId": "a", )" + created + "}]",
         "record 2: objectId a appears twice"},
        {"BAD-NAME.json", "[]", "'BAD-NAME' is not a table name"},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        folder.write(c.file, c.content);
        TableStore store;
        try {
            store.loadDirectory(folder.path());
            ADD_FAILURE() << "loaded: " << c.content;
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message << "\n  expected: " << c.message;
        }
    }
}

class UpsertTest : public ::testing::Test {
protected:
    static constexpr std::int64_t now = 1717236000000; // 2024-06-01T10:00:00.000Z

    UpsertTest() {
        json kept = record("m1", "2024-01-01T00:00:00Z");
        kept["Name"] = "Velotrin";
        kept["Price"] = "12,50";
        store.addTable("T", json::array({kept, record("m2", "2024-01-02T00:00:00Z")}).dump());
    }

    json all() const { return json::parse(store.find("T", std::nullopt, 100, 0)); }

    std::string refused(const std::string& body) {
        try {
            store.upsert("T", body, now);
        } catch (const Fault& fault) {
            EXPECT_EQ(fault.status(), 400);
            return fault.what();
        }
        ADD_FAILURE() << "accepted: " << body;
        return "";
    }

    TableStore store;
};

TEST_F(UpsertTest, ReplacesByObjectIdAndFillsInTheDates) {
    const json body = json::array({
        {{"objectId", "m1"}, {"Name", "Velotrin forte"}}, // replaced: created kept, updated now, Price gone
        {{"objectId", "m3"}, {"Name", "Brenil"}},         // new: created now, updated null
        {{"objectId", "m4"},
         {"created", dateValue("2023-01-01T00:00:00Z")},
         {"updated", dateValue("2023-02-01T00:00:00Z")},
         {"Name", "Dorvan"}}, // given dates stay
    });
    EXPECT_EQ(store.upsert("T", body.dump(), now), 3u);
    const json page = all();
    ASSERT_EQ(page.size(), 4u);
    EXPECT_EQ(page[0]["objectId"], "m4");
    EXPECT_EQ(page[0]["updated"], dateValue("2023-02-01T00:00:00.000Z"));
    EXPECT_EQ(page[1]["objectId"], "m1");
    EXPECT_EQ(page[1]["created"], dateValue("2024-01-01T00:00:00.000Z"));
    EXPECT_EQ(page[1]["updated"], dateValue("2024-06-01T10:00:00.000Z"));
    EXPECT_EQ(page[1]["Name"], "Velotrin forte");
    EXPECT_TRUE(page[1]["Price"].is_null());
    EXPECT_EQ(page[3]["objectId"], "m3");
    EXPECT_EQ(page[3]["created"], dateValue("2024-06-01T10:00:00.000Z"));
    EXPECT_TRUE(page[3]["updated"].is_null());
    // The sync's clause now finds exactly the changed and new records.
    EXPECT_EQ(
        ids(store.find("T", "created > '05/01/2024 00:00:00' OR updated > '05/01/2024 00:00:00' ", 100, 0)),
        (std::vector<std::string>{"m1", "m3"}));
}

TEST_F(UpsertTest, NewColumnsJoinTheTableAndTheWhereClause) {
    store.upsert("T", R"([{"objectId": "m2", "Competitor": "m1", "Rank": 2}])", now);
    EXPECT_EQ(ids(store.find("T", "Competitor = 'm1'", 10, 0)), (std::vector<std::string>{"m2"}));
    EXPECT_EQ(ids(store.find("T", "Rank = 2", 10, 0)), (std::vector<std::string>{"m2"}));
    EXPECT_TRUE(all()[0]["Competitor"].is_null());
}

TEST_F(UpsertTest, ABadRecordRefusesTheWholeBody) {
    EXPECT_NE(refused(R"([{"objectId": "m9", "Name": "ok"}, {"objectId": "m1", "Price": 12.5}])")
                  .find("record 2: column 'Price' holds text values, not number"),
              std::string::npos);
    EXPECT_NE(refused(R"([{"objectId": "m9"}, {"Name": "no id"}])").find("record 2: no objectId text"),
              std::string::npos);
    EXPECT_NE(refused(R"([{"objectId": "m9", "Fresh": 1}, {"objectId": "m8", "Fresh": "one"}])")
                  .find("column 'Fresh' holds number values, not text"),
              std::string::npos);
    EXPECT_NE(refused(R"({"objectId": "m9"})").find("not a JSON array"), std::string::npos);
    EXPECT_NE(refused("").find("not valid JSON"), std::string::npos);
    EXPECT_NE(refused(R"([{"objectId": "m9", "created": null}])").find("'created' is not a date"),
              std::string::npos);
    const json page = all();
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0]["Price"], "12,50");
    EXPECT_EQ(store.columns("T").size(), 5u); // no column "Fresh"
    try {
        store.upsert("NOPE", "[]", now);
        FAIL();
    } catch (const Fault& fault) {
        EXPECT_EQ(fault.status(), 404);
    }
}

} // namespace

// The pages read on from a remembered position and the pages read by OFFSET
// are the same, text for text, also when writes come between two pages (a
// write makes the store forget its positions).
TEST(TableStore, PagesReadOnFromTheLastRecordMatchPagesReadByOffset) {
    json records = json::array();
    for (int i = 0; i < 60; ++i) {
        // Pairs created in the same second; every third record updated later.
        char created[32], updated[32];
        std::snprintf(created, sizeof created, "2024-01-01T00:%02d:00.000Z", i / 2);
        std::snprintf(updated, sizeof updated, "2024-03-01T00:%02d:00.000Z", i);
        json r = record("m" + std::to_string(59 - i), created);
        if (i % 3 == 0) {
            r["updated"] = dateValue(updated);
        }
        r["Name"] = "Medicine \"" + std::to_string(i) + "\" \xC3\xA8";
        r["Price"] = i % 4 ? json(std::to_string(i) + ",50") : json(nullptr);
        records.push_back(r);
    }
    TableStore keyset, offset;
    keyset.addTable("T", records.dump());
    offset.addTable("T", records.dump());
    offset.setKeysetContinuation(false);

    const std::string clause = "created > '01/01/2024 00:05:00' OR updated > '02/01/2024 00:00:00' ";
    const struct {
        int pageSize;
        std::optional<std::string> where;
        // Writes before the page at this index (-1: none).
        int writeBeforePage;
    } cases[] = {{7, clause, -1}, {7, clause, 3}, {10, std::nullopt, 2}, {100, clause, -1}, {1, clause, 20}};
    int written = 0;
    for (const auto& c : cases) {
        int pages = 0;
        for (std::int64_t at = 0;; at += c.pageSize, ++pages) {
            if (pages == c.writeBeforePage) {
                // A new record, one moved back in the order and one updated.
                const std::string body =
                    json::array({record("new" + std::to_string(written), "2024-01-01T00:00:00.000Z"),
                                 record("m30", "2023-12-31T00:00:00.000Z"),
                                 {{"objectId", "m1"}, {"Name", "changed"}}})
                        .dump();
                keyset.upsert("T", body, 1717236000000 + written);
                offset.upsert("T", body, 1717236000000 + written);
                ++written;
            }
            const std::string expected = offset.find("T", c.where, c.pageSize, at);
            ASSERT_EQ(keyset.find("T", c.where, c.pageSize, at), expected)
                << "page size " << c.pageSize << ", offset " << at;
            if (expected == "[]") {
                break;
            }
        }
        EXPECT_GT(pages, 0);
    }
    // A page asked for again, or out of turn, reads by OFFSET.
    EXPECT_EQ(keyset.find("T", clause, 7, 7), offset.find("T", clause, 7, 7));
    EXPECT_EQ(keyset.find("T", clause, 7, 7), offset.find("T", clause, 7, 7));
    EXPECT_EQ(keyset.find("T", clause, 5, 3), offset.find("T", clause, 5, 3));
}

// The text of an answer is what the JSON library writes for the same values.
TEST(TableStore, AnswersAreTheJsonLibrarysText) {
    using ordered = nlohmann::ordered_json;
    ordered r = {{"objectId", "a\"\\\n\x01\xC3\xA8\xE2\x82\xAC\xF0\x9F\x98\x80"},
                 {"created", {{"$date", "2024-05-01T10:00:00Z"}}},
                 {"updated", nullptr},
                 {"Real", 2.0},
                 {"Small", 1e-7},
                 {"Big", 1.5e300},
                 {"Negative", -12},
                 {"Flag", false},
                 {"Text", "tab\there\r/"}};
    TableStore store;
    store.addTable("T", ordered::array({r}).dump());
    const std::string page = store.find("T", std::nullopt, 10, 0);
    EXPECT_EQ(page, ordered::parse(page).dump());
    EXPECT_NE(page.find("\"Real\":2.0"), std::string::npos) << page;
}
