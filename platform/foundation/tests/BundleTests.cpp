/*
 * Builds a small bundle folder on disk for each fixture test and checks how strings, resources and
 * info values are looked up in it. The setup writes the files first and names the folder as the
 * main bundle last, so a test has only to choose the preferred languages before it asks. That path
 * and the language list are set through static calls, outside the fixture, and the teardown
 * empties the list so that one test's choice does not reach the next. The parser test needs no
 * folder and feeds its text straight to the strings parser.
 */
#include "foundation/TestHome.h"

#include "foundation/Bundle.h"
#include "foundation/Data.h"
#include "foundation/Locale.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The language folders do not exist yet, so the parent path is made before the write. ASSERT_TRUE
// leaves only this function when it fails: the caller goes on with the next file.
void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(ns::Data::fromString(text).writeToFileAtomically(path, true));
}

class BundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = home.path() + "/App.bundle";
        write(root + "/Info.json",
              R"({"CFBundleDevelopmentRegion": "en", "BackendHost": "https://api.example"})");
        write(root + "/en.lproj/Localizable.strings",
              "/* Titles */\n\"strlocNews\" = \"News\";\n\"strlocOnlyEnglish\" = \"English only\";\n");
        // This table lacks "strlocOnlyEnglish", which forces the fallback to English. The doubled
        // backslashes leave the escapes \", \n and \U00e8 in the file for the strings parser to
        // resolve.
        write(root + "/it.lproj/Localizable.strings",
              "// Italian\n\"strlocNews\" = \"Notizie\";\n\"strlocQuote\" = \"Dice "
              "\\\"ciao\\\"\\n\\U00e8\";\n");
        write(root + "/it.lproj/Other.strings", "\"strlocNews\" = \"Altro\";");
        write(root + "/logo.png", "png");
        write(root + "/it.lproj/flag.png", "it");
        ns::Bundle::setMainBundlePath(root);
    }
    void TearDown() override { ns::Locale::setPreferredLanguages({}); }

    ns::TestHome home;
    std::string root;
};

} // namespace

TEST_F(BundleTest, StringsOfThePreferredLanguageThenTheDevelopmentRegionThenTheKey) {
    ns::Locale::setPreferredLanguages({"it-IT", "en"});
    auto& bundle = ns::Bundle::mainBundle();
    EXPECT_EQ(bundle.preferredLocalization(), "it");
    struct Case {
        const char* key;
        const char* value;
        const char* table;
        std::string expected;
    };
    // The last row shows that a named table that is missing does not fall back to the default one:
    // "strlocNews" exists there, yet the key itself comes back.
    const Case cases[] = {
        {"strlocNews", "", "", "Notizie"},
        {"strlocNews", "", "Other", "Altro"},
        {"strlocQuote", "", "", "Dice \"ciao\"\n\u00e8"},
        {"strlocOnlyEnglish", "", "", "English only"},
        {"strlocMissing", "", "", "strlocMissing"},
        {"strlocMissing", "Fallback", "", "Fallback"},
        {"strlocNews", "", "NoSuchTable", "strlocNews"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bundle.localizedStringForKeyValueTable(c.key, c.value, c.table), c.expected) << c.key;
}

TEST_F(BundleTest, AnUnknownLanguageFallsBackToTheDevelopmentRegion) {
    ns::Locale::setPreferredLanguages({"pt-BR"});
    EXPECT_EQ(ns::Bundle::mainBundle().preferredLocalization(), "en");
    EXPECT_EQ(ns::Bundle::mainBundle().localizedStringForKeyValueTable("strlocNews", "", ""), "News");
}

TEST_F(BundleTest, ResourcesAndInfoProperties) {
    ns::Locale::setPreferredLanguages({"it"});
    auto& bundle = ns::Bundle::mainBundle();
    EXPECT_EQ(bundle.pathForResourceOfType("logo", "png"), root + "/logo.png");
    EXPECT_EQ(bundle.pathForResourceOfType("logo.png", ""), root + "/logo.png");
    // The image lies only in the Italian folder, so it is found through the preferred language and
    // not at the root.
    EXPECT_EQ(bundle.pathForResourceOfType("flag", "png"), root + "/it.lproj/flag.png");
    EXPECT_FALSE(bundle.pathForResourceOfType("nothing", "png"));
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("BackendHost").asString(), "https://api.example");
    EXPECT_TRUE(bundle.objectForInfoDictionaryKey("Absent").isNull());
    EXPECT_EQ(bundle.localizations(), (std::vector<std::string>{"en", "it"}));
    EXPECT_FALSE(ns::Bundle::bundleWithPath(root + "/missing"));
}

TEST(Strings, ParserAcceptsCommentsEscapesAndRejectsBrokenText) {
    // Starts with a UTF-8 byte order mark, which must be skipped. The key b has no quotes, "c" has
    // no value and so stands for itself, and the surrogate pair D83D DE00 joins into U+1F600, four
    // bytes in UTF-8.
    auto table = ns::Bundle::parseStrings("\xEF\xBB\xBF/* c */ \"a\" = \"1\"; // end\n b = \"x\\ty\"; \"c\";"
                                          "\"e\" = \"\\UD83D\\UDE00\";");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->at("a"), "1");
    EXPECT_EQ(table->at("b"), "x\ty");
    EXPECT_EQ(table->at("c"), "c");
    EXPECT_EQ(table->at("e"), "\xF0\x9F\x98\x80");
    // In order: no closing semicolon, no value, a key without its closing quote, a comment left
    // open, and no equals sign.
    for (const char* broken : {"\"a\" = \"1\"", "\"a\" = ;", "\"a = \"1\";", "/* open", "\"a\" \"b\";"})
        EXPECT_FALSE(ns::Bundle::parseStrings(broken)) << broken;
}
