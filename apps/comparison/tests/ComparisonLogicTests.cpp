// The comparison's platform-free rules: pairing, saving and total
// arithmetic, number formats, the picker's search and ticks, the lock's match.

#include "MedicinePair.h"
#include "MedicineSearch.h"
#include "MedicineSelection.h"
#include "MiraduneFixture.h"
#include "PasswordList.h"
#include "PriceFormat.h"

#include <vector>

// Runs the same value through the three formatters, so the expected texts of a row differ only in
// the euro sign and the decimal mark. 12.4f is stored slightly below 12.4 and still prints as
// 12.40, since the error lies far beyond the second decimal.
TEST(PriceFormatTest, TwoDecimalsFromTheSinglePrecisionValueWithADecimalComma) {
    struct Case {
        float value;
        const char* price;
        const char* saving;
        const char* total;
    };
    const Case cases[] = {
        {12.4f, "€ 12,40", "12,40", "12.40"},
        {10.0f, "€ 10,00", "10,00", "10.00"},
        {0.125f, "€ 0,12", "0,12", "0.12"}, // exact tie: rounded as "%.2f" does
        {1.005f, "€ 1,00", "1,00", "1.00"}, // the float lies just below 1.005
        {-1.5f, "€ -1,50", "-1,50", "-1.50"},
        {1234.5f, "€ 1234,50", "1234,50", "1234.50"}, // no thousands separators
        {0.0f, "€ 0,00", "0,00", "0.00"},
    };
    for (const auto& c : cases) {
        // Adds the value to the failure message, which would otherwise not tell which row of the
        // table failed.
        SCOPED_TRACE(c.value);
        EXPECT_EQ(PriceFormat::price(c.value), c.price);
        EXPECT_EQ(PriceFormat::saving(c.value), c.saving);
        EXPECT_EQ(PriceFormat::total(c.value), c.total);
    }
    // Every point is replaced, not just the last one, so the function expects text without
    // thousands separators.
    EXPECT_EQ(PriceFormat::withDecimalComma("1.2.3"), "1,2,3");
}

using MedicinePairTest = MiraduneFixture;

// The fifth argument names the counterpart's ID, so A and B point at each other, as do C and D.
// The expected savings are brand price minus own price: 12.40 - 10.00 = 2.40 and 8.50 - 6.00 =
// 2.50.
TEST_F(MedicinePairTest, WorkedExampleGivesTwoSavingsAndTheirTotal) {
    auto a = addMedicine("A", "Alfa", "KV", "10,00", "B");
    auto b = addMedicine("B", "Beta", "BRAND", "12,40", "A");
    auto c = addMedicine("C", "Gamma", "OTHER", "8,50", "D");
    auto d = addMedicine("D", "Delta", "KV", "6,00", "C");
    // Taken after the four medicines are in the store, so that both sides of each pair can be
    // found.
    auto lookup = MedicinePair::storeLookup();

    auto row0 = MedicinePair::pairForEntry(a, lookup);
    EXPECT_EQ(row0.own, a);
    EXPECT_EQ(row0.brand, b);
    ASSERT_TRUE(row0.saving());
    EXPECT_EQ(PriceFormat::saving(*row0.saving()), "2,40");

    // Starts from the brand side this time: C has owner "OTHER", so it takes the brand place and
    // its counterpart D the own place. The sides follow the owner, not which medicine was picked.
    auto row1 = MedicinePair::pairForEntry(c, lookup);
    EXPECT_EQ(row1.own, d);
    EXPECT_EQ(row1.brand, c);
    EXPECT_EQ(PriceFormat::saving(*row1.saving()), "2,50");

    // One entry per pair, so each saving counts once. The sum is compared exactly, and a literal
    // 4.9f would be a different float: the steps give about 4.8999996, which still prints as
    // "4.90".
    float total = MedicinePair::totalSaving({a, c}, lookup);
    EXPECT_EQ(total, (12.4f - 10.0f) + (8.5f - 6.0f)); // single-precision steps
    EXPECT_EQ(PriceFormat::withDecimalComma(PriceFormat::total(total)), "4,90");
}

// Covers the pairs that do not give a plain positive saving. An ID of "missing" has no medicine
// behind it, and one medicine names no counterpart at all; both leave the pair incomplete.
TEST_F(MedicinePairTest, IncompleteNegativeAndDoubleCountedPairs) {
    auto own = addMedicine("O1", "Own", "KV", "10,00", "B1");
    auto brand = addMedicine("B1", "Brand", "BRAND", "8,50", "O1"); // own dearer: negative saving
    auto lonelyOwn = addMedicine("O2", "Lonely own", "KV", "5,00", "missing");
    auto lonelyBrand = addMedicine("B2", "Lonely brand", "BRAND", "9,00", "missing");
    auto noCompetitor = addMedicine("O3", "No competitor", "KV", "3,00", std::nullopt);
    auto lowerCaseOwner = addMedicine("X", "Lower", "kv", "1,00", "O1"); // "kv" is not own
    auto lookup = MedicinePair::storeLookup();

    // 8.50 - 10.00 = -1.50: a dearer own product is shown as a negative saving and not cut off at
    // zero.
    auto negative = MedicinePair::pairForEntry(own, lookup);
    EXPECT_EQ(PriceFormat::saving(*negative.saving()), "-1,50");

    // The missing counterpart leaves its own side empty while the picked medicine keeps its place,
    // so the row can still show one product.
    auto missingBrand = MedicinePair::pairForEntry(lonelyOwn, lookup);
    EXPECT_EQ(missingBrand.own, lonelyOwn);
    EXPECT_FALSE(missingBrand.brand);
    EXPECT_FALSE(missingBrand.saving());
    auto missingOwn = MedicinePair::pairForEntry(lonelyBrand, lookup);
    EXPECT_FALSE(missingOwn.own);
    EXPECT_EQ(missingOwn.brand, lonelyBrand);
    EXPECT_FALSE(MedicinePair::pairForEntry(noCompetitor, lookup).isComplete());

    // The owner is compared with case, so "kv" lands on the brand side and the O1 it names becomes
    // the own product. O1 itself names B1, which shows that only the picked entry's link is
    // followed.
    auto notOwn = MedicinePair::pairForEntry(lowerCaseOwner, lookup);
    EXPECT_EQ(notOwn.brand, lowerCaseOwner);
    EXPECT_EQ(notOwn.own, own);

    // Incomplete pairs add nothing; the negative saving lowers the total.
    EXPECT_EQ(MedicinePair::totalSaving({lonelyOwn, own, lonelyBrand, noCompetitor}, lookup), -1.5f);
    // Both sides of one pair chosen: the same pair twice, its saving counted twice.
    auto fromBrand = MedicinePair::pairForEntry(brand, lookup);
    EXPECT_EQ(fromBrand.own, own);
    EXPECT_EQ(fromBrand.brand, brand);
    // Each entry adds the saving of its pair, without looking for pairs already counted: -1.5
    // twice makes -3.0. An empty list adds up to zero.
    EXPECT_EQ(MedicinePair::totalSaving({own, brand}, lookup), -3.0f);
    EXPECT_EQ(MedicinePair::totalSaving({}, lookup), 0.0f);
}

// "abc" counts as 0 and "1.234,50" is read with the point as thousands separator and the comma as
// decimal mark, so the saving is 1234.5 - 0. The brand product is DISABLED and must still be found
// as a counterpart.
TEST_F(MedicinePairTest, CounterpartIsFoundWhateverItsStatusAndUnparsablePricesCountZero) {
    auto own = addMedicine("O1", "Own", "KV", "abc", "B1");
    auto brand = addMedicine("B1", "Brand", "BRAND", "1.234,50", "O1", std::nullopt, "DISABLED");
    auto pair = MedicinePair::pairForEntry(own, MedicinePair::storeLookup());
    ASSERT_TRUE(pair.isComplete());
    EXPECT_EQ(*pair.saving(), 1234.5f);
    EXPECT_EQ(PriceFormat::price(brand->getPriceFloat()), "€ 1234,50");
}

using MedicineSearchTest = MiraduneFixture;

// The length is counted neither in bytes nor in characters: "è" takes two bytes but one code unit
// and gives no filter, while the emoji is one character of two code units and passes.
TEST_F(MedicineSearchTest, SearchTextNeedsTwoUtf16CodeUnits) {
    struct Case {
        std::optional<std::string> text;
        std::string filter;
    };
    const Case cases[] = {
        {std::nullopt, ""}, {"", ""},   {"v", ""}, {"è", ""}, // one code unit, two bytes
        {"ve", "ve"},       {"😀", "😀"},                       // two code units
        {"vel", "vel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        EXPECT_EQ(MedicineSearch::filterTextForSearchText(c.text), c.filter);
    }
}

// The medicines vary in case, accents and ß, and the last has no name. The nameless one appears as
// "?" in namesOf and is found only when the text does not filter.
TEST_F(MedicineSearchTest, NamesMatchRegardlessOfCaseButWithAccents) {
    Medicines all = {
        addMedicine("1", "Aspirin", "BRAND", "1", "x", std::string("velluto")), // description is not searched
        addMedicine("2", "VELOTRIN", "KV", "1", "x"),
        addMedicine("3", "Velotrin", "KV", "1", "x"),
        addMedicine("4", "Vèlotrin", "KV", "1", "x"),
        addMedicine("5", "ÈSTRA", "KV", "1", "x"),
        addMedicine("6", "Straße", "KV", "1", "x"),
        addMedicine("7", std::nullopt, "KV", "1", "x"),
    };
    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    // In the order of the input list, as the matches are expected to keep that order.
    const std::vector<std::string> everyName = {"Aspirin", "VELOTRIN", "Velotrin", "Vèlotrin",
                                                "ÈSTRA",   "Straße",   "?"};
    // "vel" skips "Vèlotrin" because accents count, and "tri" shows that a match may lie inside a
    // name. The word "null" in any case behaves like an empty text and lets everything through,
    // the nameless medicine included.
    const Case cases[] = {
        {"vel", {"VELOTRIN", "Velotrin"}},
        {"VÈL", {"Vèlotrin"}},
        {"ès", {"ÈSTRA"}},
        {"e\xCC\x80s", {"ÈSTRA"}}, // decomposed è
        {"STRASSE", {"Straße"}},   // full case folding
        {"tri", {"VELOTRIN", "Velotrin", "Vèlotrin"}},
        {"xyz", {}},
        {"", everyName},
        {"null", everyName},
        {"NuLL", everyName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(namesOf(MedicineSearch::medicinesMatching(all, c.text)), c.names);
    }
}

using MedicineSelectionTest = MiraduneFixture;

// Gamma is passed in as already chosen, which is different from being ticked: it is greyed and
// never becomes part of the selected list.
TEST_F(MedicineSelectionTest, TicksKeepTheirOrderAndAlreadyChosenMedicinesStayGreyed) {
    auto a = addMedicine("A", "Alfa", "KV", "1", "x");
    auto b = addMedicine("B", "Beta", "KV", "1", "x");
    auto c = addMedicine("C", "Gamma", "KV", "1", "x");
    MedicineSelection selection({c});

    EXPECT_TRUE(selection.toggle(a));
    EXPECT_TRUE(selection.toggle(b));
    EXPECT_TRUE(selection.toggle(a)); // untick
    EXPECT_TRUE(selection.toggle(a)); // tick again: now last
    // Ticking Alfa, Beta, then Alfa off and on again gives Beta, Alfa: unticking forgets the old
    // place and a new tick goes to the end.
    EXPECT_EQ(namesOf(selection.selected()), (std::vector<std::string>{"Beta", "Alfa"}));

    // The result tells whether the tap changed anything; a refused tap also leaves the ticks as
    // they were.
    EXPECT_FALSE(selection.toggle(c)); // already in the comparison
    EXPECT_EQ(selection.selected().size(), 2u);
    EXPECT_EQ(selection.rowLook(*a), MedicineSelection::RowLook::Ticked);
    EXPECT_EQ(selection.rowLook(*c), MedicineSelection::RowLook::Greyed);

    // The same entityID in another object is the same medicine.
    auto otherB = addMedicine("B", "Beta bis", "KV", "1", "x");
    EXPECT_TRUE(selection.isSelected(*otherB));
    // Unticks Beta through the other object, so the removal goes by entityID and not by pointer.
    // Only Alfa is left, and the first Beta object looks plain again.
    EXPECT_TRUE(selection.toggle(otherB));
    EXPECT_EQ(namesOf(selection.selected()), (std::vector<std::string>{"Alfa"}));
    EXPECT_EQ(selection.rowLook(*b), MedicineSelection::RowLook::Plain);
}

// The list is split at ";" and the typed text must equal one element, with the same case and no
// extra space. The whole list is not an element of itself. Empty elements, as in ";;a;", never let
// an empty text through, and no list accepts nothing.
TEST(PasswordListTest, AcceptsOnlyAWholeElementExactly) {
    struct Case {
        std::optional<std::string> list;
        std::string typed;
        bool accepted;
    };
    const Case cases[] = {
        {"alpha;Beta", "alpha", true},
        {"alpha;Beta", "Beta", true},
        {"alpha;Beta", "Alpha", false},
        {"alpha;Beta", "alpha ", false},
        {"alpha;Beta", "alpha;Beta", false},
        {"alpha;Beta", "", false},
        {"solo", "solo", true},
        {"solo", "sol", false},
        {";;a;", "a", true},
        {";;a;", "", false},
        {"", "", false},
        {std::nullopt, "alpha", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.value_or("(none)") + " / " + c.typed);
        EXPECT_EQ(PasswordList::accepts(c.list, c.typed), c.accepted);
    }
}
