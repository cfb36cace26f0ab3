// The plain rules of the formulary screens: the search, the area codes and
// the e-mail texts.
#include "SolvennaFixture.h"

#include "AreaCodes.h"
#include "DocumentMail.h"
#include "ProductSearch.h"

namespace {

// Adds no members of its own; addProduct, addConstant and namesOf come with the fixture header.
class ProductRules : public SolvennaFixture {};

} // namespace

TEST_F(ProductRules, SearchByNameOrDetailsFromTwoCharacters) {
    // The letters "ve" stand plain in one name, in mixed case in a details text, and accented in a
    // third product. The last product has no details, so the search has to pass over a missing
    // text.
    Products all{addProduct("1", std::string("Velmarin"), std::string("CAR"), std::string("5 mg compresse")),
                 addProduct("2", std::string("Oncavir"), std::string("ONC"), std::string("fiale VElo")),
                 addProduct("3", std::string("Vèlotrin"), std::string("CAR"), std::string("Vèlo 20 mg")),
                 addProduct("4", std::string("Brontelia"), std::string("RES"), std::nullopt)};
    struct Case {
        std::optional<std::string> typed;
        std::vector<std::string> shown;
    };
    // Case is ignored but accents count: "ve" finds "fiale VElo" and misses "Vèlotrin". The
    // minimum of two is counted in characters, not bytes: "è" takes two bytes in UTF-8 and still
    // shows the whole list. The word null counts as no search, and "*" is an ordinary character,
    // so "v*" finds nothing.
    const Case cases[] = {
        {std::nullopt, {"Velmarin", "Oncavir", "Vèlotrin", "Brontelia"}},
        {std::string("v"), {"Velmarin", "Oncavir", "Vèlotrin", "Brontelia"}},
        {std::string("ve"), {"Velmarin", "Oncavir"}},
        {std::string("VÈ"), {"Vèlotrin"}},
        {std::string("mg"), {"Velmarin", "Vèlotrin"}},
        {std::string("null"), {"Velmarin", "Oncavir", "Vèlotrin", "Brontelia"}},
        {std::string("NULL"), {"Velmarin", "Oncavir", "Vèlotrin", "Brontelia"}},
        {std::string("ont"), {"Brontelia"}},
        {std::string("v*"), {}},
        {std::string("è"), {"Velmarin", "Oncavir", "Vèlotrin", "Brontelia"}},
    };
    for (const auto& c : cases) {
        auto shown = ProductSearch::productsMatching(all, ProductSearch::queryForSearchText(c.typed));
        EXPECT_EQ(namesOf(shown), c.shown) << c.typed.value_or("(none)");
    }
    EXPECT_EQ(namesOf(ProductSearch::productsOfCategory(all, "CAR")),
              (std::vector<std::string>{"Velmarin", "Vèlotrin"}));
    // Unlike the text search, the category is compared exactly, so small letters find nothing.
    EXPECT_TRUE(ProductSearch::productsOfCategory(all, "car").empty());
}

// A list searched keystroke after keystroke answers what the rule answers
// for each text, in the list's order, whether the text grew, shrank or changed.
TEST_F(ProductRules, AKeptListAnswersEveryKeystrokeAsTheRuleDoes) {
    Products all{addProduct("1", std::string("Velmarin"), std::string("CAR"), std::string("5 mg compresse")),
                 addProduct("2", std::string("Oncavir"), std::string("ONC"), std::string("fiale VElo")),
                 addProduct("3", std::string("Vèlotrin"), std::string("CAR"), std::string("Vèlo 20 mg")),
                 addProduct("4", std::string("Brontelia"), std::string("RES"), std::nullopt),
                 addProduct("5", std::string("GROSSO"), std::string("RES"), std::string("Maßnahme")),
                 addProduct("6", std::nullopt, std::string("RES"), std::string("velo")),
                 // Decomposed "e" + grave accent: composed before comparing.
                 addProduct("7", std::string("Ve\xcc\x80lox"), std::string("CAR"), std::nullopt)};
    // A previous result can be narrowed only if the new text contains the old one. From "velm" to
    // "vel" it does not; from "lo" to "elo" it does, although the text grew at the front. "ß"
    // compares as "ss", and "null" shows the whole list while the longer "nulla" is an ordinary
    // search.
    const std::vector<std::string> sequences[] = {
        {"v", "ve", "vel", "velm", "vel", "ve", "v", "vè", "vèl", "vèlo"},
        {"ve", "xve", "ve", "vex"},
        {"ss", "sso", "ß", "aß", "ss", "mass"},
        {"null", "nulla", "nul", "NULL"},
        {"lo", "elo", "velo", "velox", "lox"},
        {"mg", "5 mg", " mg", "mg"},
    };
    for (const auto& typed : sequences) {
        ProductSearch search;
        search.setProducts(all);
        EXPECT_EQ(search.products(), all);
        // Carries the texts typed so far into the failure message, since a wrong answer may depend
        // on the steps before it.
        std::string steps;
        for (const auto& text : typed) {
            steps += text + " | ";
            auto query = ProductSearch::queryForSearchText(text);
            EXPECT_EQ(namesOf(search.productsMatching(query)),
                      namesOf(ProductSearch::productsMatching(all, query)))
                << steps;
        }
    }
    ProductSearch search;
    search.setProducts(all);
    EXPECT_EQ(namesOf(search.productsMatching("ss")), (std::vector<std::string>{"Velmarin", "GROSSO"}));
    // Compared as "ass", which only "Maßnahme" contains; "compresse" and "GROSSO" have another
    // letter before the double s.
    EXPECT_EQ(search.productsMatching("aß").size(), 1u);
    EXPECT_EQ(search.productsMatching("VÈL").size(), 2u);
    // Found in "fiale VElo" and in the details of the product without a name.
    EXPECT_EQ(search.productsMatching("velo").size(), 2u);
    // A new list forgets the previous result.
    search.setProducts({all[0]});
    // The same text was asked for just before, with two hits in the old list; a result kept across
    // setProducts would return those.
    EXPECT_EQ(namesOf(search.productsMatching("velo")), (std::vector<std::string>{}));
    EXPECT_EQ(namesOf(search.productsMatching("vel")), (std::vector<std::string>{"Velmarin"}));
}

// Codes that differ in case stay apart, the second "ONC" is dropped, and a product without a code
// adds no entry. Plain order goes by character value, which puts digits before capitals and
// capitals before small letters.
TEST_F(ProductRules, AreaCodesOnceEachInPlainCharacterOrder) {
    Products products{addProduct("1", std::string("a"), std::string("ONC")),
                      addProduct("2", std::string("b"), std::string("CAR")),
                      addProduct("3", std::string("c"), std::string("car")),
                      addProduct("4", std::string("d"), std::string("ONC")),
                      addProduct("5", std::string("e"), std::nullopt),
                      addProduct("6", std::string("f"), std::string("1A"))};
    EXPECT_EQ(AreaCodes::distinctSortedCodes(products),
              (std::vector<std::string>{"1A", "CAR", "ONC", "car"}));
}

TEST_F(ProductRules, MailBodyPlacesFilledOnceFromLeftToRight) {
    struct Case {
        std::string text;
        std::vector<std::string> values;
        std::string body;
    };
    // Surplus values are dropped and surplus places stay as typed. "%d" and "%s" are no places and
    // pass through. The filled text must not be searched again: replacing the first "%@" over and
    // over would turn the fifth case into "50link off and %@".
    const Case cases[] = {
        {"A %@ B %@ C", {"one", "two"}, "A one B two C"},
        {"no places", {"one", "two"}, "no places"},
        {"only %@", {"one", "two"}, "only one"},
        {"%@ %@ %@", {"one", "two"}, "one two %@"},
        // A value's own "%@" takes no other value's place.
        {"%@ and %@", {"50%@ off", "link"}, "50%@ off and link"},
        {"%d %s %@", {"x"}, "%d %s x"},
        {"", {"x"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentMail::fillPlaces(c.text, c.values), c.body) << c.text;
}

TEST_F(ProductRules, MailBodyFromTheServerUnlessEmptyOrNull) {
    const std::string builtIn = "built in %@";
    EXPECT_EQ(DocumentMail::bodyText("BACKEND_MAIL_BODY_SEND_RCP", builtIn), builtIn);
    auto constant = addConstant("BACKEND_MAIL_BODY_SEND_RCP", std::string("server %@"));
    EXPECT_EQ(DocumentMail::bodyText("BACKEND_MAIL_BODY_SEND_RCP", builtIn), "server %@");
    for (const char* empty : {"", "null", "Null"}) {
        // The constant is changed in place and the next call has to see it, so bodyText must not
        // hold on to an earlier answer. The word null counts as empty here too.
        constant->setValueString(std::string(empty));
        EXPECT_EQ(DocumentMail::bodyText("BACKEND_MAIL_BODY_SEND_RCP", builtIn), builtIn) << empty;
    }
    constant->setValueString(std::nullopt);
    EXPECT_EQ(DocumentMail::bodyText("BACKEND_MAIL_BODY_SEND_RCP", builtIn), builtIn);
}
