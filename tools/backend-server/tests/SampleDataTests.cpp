// Miradune's sample data set, as the server serves it: the constants the
// framework reads and medicines that pair up for the comparison.

#include "TableStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

using namespace backendserver;
using nlohmann::json;

namespace {

// The build supplies the folder, so the tests read the real sample files and not copies.
const std::filesystem::path kData = SAMPLE_DATA_DIR;
const std::string kSyncClause = "created > '02/03/2000 12:00:00' OR updated > '02/03/2000 12:00:00' ";

// Loads the sample folder into a store and queries it directly, without a server. Each test reads
// the tables through the same date filter and checks rules that tie records together, which
// loading alone doesn't show.
class SampleDataTest : public ::testing::Test {
protected:
    SampleDataTest() { store.loadDirectory(kData); }

    json table(const std::string& name) const { return json::parse(store.find(name, kSyncClause, 100, 0)); }

    TableStore store;
};

TEST_F(SampleDataTest, HasMiradunesTablesAndEveryRecordIsNewerThanTheFirstSyncDate) {
    EXPECT_EQ(store.tableNames(), (std::vector<std::string>{"BK_CONSTANTS", "BK_MEDICINE_01",
                                                            "BK_MEDICINE_02", "BK_MEDICINE_03"}));
    for (const auto& name : store.tableNames()) {
        // The date filter must drop nothing: a table with the same count with and without the
        // clause has no record older than the first sync date.
        EXPECT_EQ(table(name).size(), json::parse(store.find(name, std::nullopt, 100, 0)).size()) << name;
    }
    std::ifstream in(kData / "settings.json");
    const json settings = json::parse(in);
    const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    EXPECT_TRUE(std::regex_match(settings["appId"].get<std::string>(), uuid));
    EXPECT_TRUE(std::regex_match(settings["apiKey"].get<std::string>(), uuid));
    EXPECT_TRUE(std::filesystem::is_regular_file(kData / "files/images/kv-logo.png"));
}

TEST_F(SampleDataTest, ConstantsCarryTheColoursAndAnOpenPasswordLock) {
    std::map<std::string, json> byKey;
    for (const auto& record : table("BK_CONSTANTS")) {
        EXPECT_EQ(record["Status"], "ENABLED");
        // emplace reports false for a key that is already there, so a constant defined twice fails
        // here.
        EXPECT_TRUE(byKey.emplace(record["Key"].get<std::string>(), record).second) << record["Key"];
    }
    const std::regex hex("#[0-9A-Fa-f]{6}");
    for (const char* key :
         {"KEY_SERVER_COLOR_BTN_DOWNLOAD_BACKGROUND", "KEY_SERVER_COLOR_BTN_DOWNLOAD_TEXT",
          "KEY_SERVER_COLOR_BTN_OPENMEDIA_BACKGROUND", "KEY_SERVER_COLOR_BTN_OPENMEDIA_TEXT",
          "KEY_SERVER_COLOR_PROGRESS_BAR", "KEY_SERVER_COLOR_PAGES_MANAGER_BACKGROUND",
          "KEY_SERVER_COLOR_PAGES_BACKGROUND", "KEY_SERVER_COLOR_PAGES_TEXT"}) {
        // Stops before the lookup below, because operator[] would add a null entry for a missing
        // key.
        ASSERT_TRUE(byKey.count(key)) << key;
        EXPECT_TRUE(std::regex_match(byKey[key]["ValueString"].get<std::string>(), hex)) << key;
    }
    EXPECT_EQ(byKey["PASSWORD_NEEDED"]["ValueBoolean"], false);
    const std::string passwords = byKey["PASSWORD_NEEDED_STRING"]["ValueString"].get<std::string>();
    std::vector<std::string> accepted;
    // Splits at semicolons and keeps empty parts. For "ab;cd" the parts start at 0 and 3, and the
    // next start, 6, is past the size of 5 and ends the loop. A trailing semicolon gives an empty
    // last part, which fails below.
    for (std::size_t start = 0, end; start <= passwords.size(); start = end + 1) {
        // find answers npos after the last semicolon; the smaller value is then the end of the
        // text.
        end = std::min(passwords.find(';', start), passwords.size());
        accepted.push_back(passwords.substr(start, end - start));
    }
    EXPECT_GE(accepted.size(), 2u);
    for (const auto& password : accepted) {
        EXPECT_FALSE(password.empty());
        EXPECT_EQ(password.find(' '), std::string::npos);
    }
    EXPECT_GE(byKey["PRIVACY_POLICY"]["ValueString"].get<std::string>().size(), 3u);
}

TEST_F(SampleDataTest, MedicinesComeInOwnAndBrandPairsWithASaving) {
    // One map holds all three tables, so an objectId must be unique across them and a pair may
    // span two tables.
    std::map<std::string, json> byId;
    for (const char* name : {"BK_MEDICINE_01", "BK_MEDICINE_02", "BK_MEDICINE_03"}) {
        for (const auto& record : table(name)) {
            EXPECT_TRUE(byId.emplace(record["objectId"].get<std::string>(), record).second)
                << record["objectId"];
        }
    }
    EXPECT_GE(byId.size(), 36u);
    EXPECT_LE(byId.size(), 44u);
    const std::regex price("[0-9]+,[0-9]{2}");
    // Prices use a decimal comma, so "12,50" is turned into "12.50" and read as 12.5. The text
    // must hold a comma for this to work.
    const auto value = [](const json& record) {
        std::string text = record["Price"].get<std::string>();
        text[text.find(',')] = '.';
        return std::stod(text);
    };
    int disabled = 0;
    double totalSaving = 0;
    std::set<std::string> names;
    for (const auto& [id, medicine] : byId) {
        EXPECT_TRUE(std::regex_match(medicine["Price"].get<std::string>(), price)) << medicine["Name"];
        EXPECT_TRUE(medicine["Status"] == "ENABLED" || medicine["Status"] == "DISABLED") << medicine["Name"];
        // The comparison counts as 1 or 0.
        disabled += medicine["Status"] == "DISABLED";
        EXPECT_TRUE(names.insert(medicine["Name"].get<std::string>()).second) << medicine["Name"];
        for (const char* field : {"Description", "Category", "SubCategory", "Owner"}) {
            EXPECT_FALSE(medicine[field].get<std::string>().empty()) << field;
        }
        const auto counterpart = byId.find(medicine["Competitor"].get<std::string>());
        // Must stop the test, since the lines below read the counterpart.
        ASSERT_NE(counterpart, byId.end()) << medicine["Name"];
        // The link has to lead back: if A names B, B must name A.
        EXPECT_EQ(counterpart->second["Competitor"], id) << medicine["Name"];
        // Exactly one of the two belongs to KV. This also rules out a medicine that names itself,
        // which would pass the check above.
        EXPECT_NE(medicine["Owner"] == "KV", counterpart->second["Owner"] == "KV") << medicine["Name"];
        // Every pair is visited from both sides; counting only from the KV side adds its saving
        // once.
        if (medicine["Owner"] == "KV") {
            const double saving = value(counterpart->second) - value(medicine);
            // An own price of 3,20 against 5,00 saves 1.80. Equal prices are allowed, but the own
            // product may never cost more.
            EXPECT_GE(saving, 0) << medicine["Name"];
            totalSaving += saving;
        }
    }
    // Two to four disabled medicines keep that status present in the samples while most stay
    // enabled.
    EXPECT_GE(disabled, 2);
    EXPECT_LT(disabled, 5);
    EXPECT_GT(totalSaving, 50);
}

} // namespace
