// The where clause against a small table: which records each accepted
// clause selects, and that everything outside the grammar is a 400 fault.

#include "Fault.h"
#include "TableStore.h"
#include "WhereClause.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace backendserver;
using nlohmann::json;

namespace {

// The outer braces hold one pair whose first item is a string, so nlohmann::json builds an object
// here, {"$date": iso}, and not an array. The dates in fixture() are built through this wrapper.
json dateValue(const char* iso) {
    return {{"$date", iso}};
}

// Five records around the backend's default last-update date 02/03/2000 12:00:00.
std::string fixture() {
    // r1 is created before the default date and has a null `updated`, so the sync engine's clause
    // must leave it out. It is the only record with the key `Nothing`, and the clause on that
    // column must still be accepted and select no record.
    json r1 = {{"objectId", "r1"},   {"created", dateValue("2000-01-01T00:00:00.000Z")},
               {"updated", nullptr}, {"Name", "Alfa"},
               {"Rank", 1},          {"Score", 0.5},
               {"Enabled", true},    {"Note", "O'Brien"},
               {"Nothing", nullptr}};
    // Created exactly on the boundary, so it separates > from >= and < from <=.
    json r2 = {{"objectId", "r2"},   {"created", dateValue("2000-02-03T12:00:00.000Z")},
               {"updated", nullptr}, {"Name", "Beta"},
               {"Rank", 2},          {"Score", -1.25},
               {"Enabled", false},   {"Note", "plain"}};
    // One millisecond past the boundary: a comparison that dropped milliseconds would treat r3
    // like r2 and lose it from `created > '02/03/2000 12:00:00'`. Its Note holds characters beyond
    // ASCII, which must compare equal after passing through the store.
    json r3 = {{"objectId", "r3"},   {"created", dateValue("2000-02-03T12:00:00.001Z")},
               {"updated", nullptr}, {"Name", "Gamma"},
               {"Rank", 3},          {"Score", 2.0},
               {"Enabled", true},    {"Note", "Velotrin – più"}};
    // The earliest `created` with an `updated` after the boundary, so only the second half of the
    // sync clause can select it. It also comes first in results although it is fourth in the
    // array, which shows that order follows `created` and not insertion. Like r5 it has no Note
    // key at all.
    json r4 = {{"objectId", "r4"},
               {"created", dateValue("1999-12-31T00:00:00.000Z")},
               {"updated", dateValue("2024-05-01T10:00:00.000Z")},
               {"Name", "Delta"},
               {"Rank", 4},
               {"Score", 1e3},
               {"Enabled", false}};
    // Shares the Name of r1 but differs in Rank, so clauses that join Name with Rank can tell the
    // two apart.
    json r5 = {{"objectId", "r5"},
               {"created", dateValue("2024-06-01T08:30:00.000Z")},
               {"updated", dateValue("2024-06-02T09:00:00.000Z")},
               {"Name", "Alfa"},
               {"Rank", 5},
               {"Score", 3.75},
               {"Enabled", true}};
    return json::array({r1, r2, r3, r4, r5}).dump();
}

// GoogleTest constructs this class anew for each TEST_F, so each test starts with its own store
// holding the same five records.
class WhereClauseTest : public ::testing::Test {
protected:
    WhereClauseTest() { store.addTable("T", fixture()); }

    // Runs the clause through the store and keeps the object ids in the order returned. Comparing
    // the result with an Ids list therefore checks the order as well as the selection. A Fault
    // from find is not caught here and fails the calling test.
    std::vector<std::string> ids(const std::string& where) const {
        std::vector<std::string> result;
        for (const auto& record : json::parse(store.find("T", where, 100, 0))) {
            result.push_back(record["objectId"].get<std::string>());
        }
        return result;
    }

    TableStore store;
};

using Ids = std::vector<std::string>;

// Clauses reach the parser through find, as ids() calls it. The precedence case shows how the data
// is chosen: with AND first, r1 passes by its Name alone and r2 fails on Rank 2 > 2, giving r1 and
// r5. Grouping from the left would demand Rank > 2 of r1 too and leave only r5.
TEST_F(WhereClauseTest, AcceptedClausesSelectTheRightRecords) {
    // Records come in `created` order: r4, r1, r2, r3, r5.
    const struct {
        std::string clause;
        Ids expected;
    } cases[] = {
        {"", {"r4", "r1", "r2", "r3", "r5"}},
        {"  \t\n ", {"r4", "r1", "r2", "r3", "r5"}},
        // The sync engine's clause, trailing blank included: strictly later,
        // to the millisecond, in either column; a null `updated` never matches.
        {"created > '02/03/2000 12:00:00' OR updated > '02/03/2000 12:00:00' ", {"r4", "r3", "r5"}},
        {"created = '02/03/2000 12:00:00'", {"r2"}},
        {"created <= '02/03/2000 12:00:00'", {"r4", "r1", "r2"}},
        {"created < 949579200000", {"r4", "r1"}}, // a number is milliseconds since 1970
        {"updated >= '05/01/2024 10:00:00'", {"r4", "r5"}},
        {"Name = 'Alfa'", {"r1", "r5"}},
        {"Name='Alfa'", {"r1", "r5"}},
        {"Name != 'Alfa'", {"r4", "r2", "r3"}},
        {"Name > 'Beta'", {"r4", "r3"}},
        {"Note = 'O''Brien'", {"r1"}},
        {"Note = 'Velotrin – più'", {"r3"}},
        {"Note != 'plain'", {"r1", "r3"}}, // null Notes match nothing
        {"Rank >= 2 AND Rank < 4", {"r2", "r3"}},
        {"Score <= -1.25", {"r2"}},
        {"Score > 1.5e0", {"r4", "r3", "r5"}},
        {"Score = 1000", {"r4"}},
        {"Enabled = 1", {"r1", "r3", "r5"}},
        {"Enabled = 0 AND Rank > 2", {"r4"}},
        {"Name = 'Alfa' OR Name = 'Beta' AND Rank > 2", {"r1", "r5"}}, // AND binds tighter
        {"(Name = 'Alfa' OR Name = 'Beta') AND Rank > 1", {"r2", "r5"}},
        {"Name = 'Alfa' or Rank = 3 And Enabled = 1", {"r1", "r3", "r5"}},
        {"((((Rank = 1))))", {"r1"}},
        {"objectId = 'r3'", {"r3"}},
        {"Nothing = 'a' OR Nothing = 1", {}}, // a column with only nulls
        // Quote games stay inside the text: this compares Name with x' OR '1'='1.
        {"Name = 'x'' OR ''1''=''1'", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(c.clause), c.expected) << c.clause;
    }
}

// The expected messages also fix which complaint wins. `created > '' OR 1=1; ...` must report the
// ';' at position 20, not the number at 17, so bad characters come before grammar. Without the ';'
// the number at 17 is reported and not the bad date '', so grammar comes before column kinds.
// Positions count from 1.
TEST_F(WhereClauseTest, EverythingElseIsABadRequestThatChangesNothing) {
    // 33 levels, one more than the 32 allowed.
    const std::string deep = std::string(33, '(') + "Rank = 1" + std::string(33, ')');
    std::string many = "Rank = 0";
    // The clause already holds one comparison, so adding maxComparisons more exceeds the limit by
    // exactly one. With 256 that is 257 comparisons in 8 + 256 * 12 = 3080 characters, well below
    // the length limit, so the length check can't answer first.
    for (int i = 0; i < WhereClause::maxComparisons; ++i) {
        many += " OR Rank = 1";
    }
    // Well formed apart from its size: 8 characters before the text, maxLength inside it and the
    // closing quote.
    const std::string tooLong = "Name = '" + std::string(WhereClause::maxLength, 'a') + "'";
    const struct {
        // Must be a std::string: one case has a zero byte in the middle and passes its length of
        // 19, while a plain C string would end at that byte and turn into a valid clause.
        std::string clause;
        // A part of the message, not the whole; cases may leave out the position.
        std::string message;
    } cases[] = {
        // injection attempts
        {"created > '' OR 1=1; DROP TABLE x --", "unexpected ';' at position 20"},
        {"created > '' OR 1=1", "expected a column name but found the number 1 at position 17"},
        {"created > '02/03/2000 12:00:00'; DROP TABLE t0", "unexpected ';' at position 32"},
        {"Name = 'Alfa' --", "unexpected '-' at position 15"},
        {"Name = 'Alfa' /* comment */", "unexpected '/'"},
        {"\"Name\" = 'Alfa'", "unexpected '\"' at position 1"},
        {"Name = \"Alfa\"", "unexpected '\"'"},
        {"c3 = 'Alfa'", "unknown column 'c3'"}, // the store's own SQL names are not columns
        {std::string("Name = 'Alfa'\0 OR 1", 19), "unexpected byte 0x00 at position 14"},
        {"Name = 'Alfa'\x01", "unexpected byte 0x01"},
        // quotes
        {"Name = 'Alfa", "unterminated quoted text at position 8"},
        {"Name = 'Alfa''", "unterminated quoted text"},
        // functions and operators outside the grammar
        {"lower(Name) = 'alfa'", "expected a comparison operator after 'lower' but found '('"},
        {"Name LIKE 'A%'", "expected a comparison operator after 'Name' but found 'LIKE'"},
        {"Name IN ('Alfa')", "found 'IN'"},
        {"Name IS NULL", "found 'IS'"},
        {"NOT Name = 'Alfa'", "expected a comparison operator after 'NOT' but found 'Name'"},
        {"Name == 'Alfa'", "expected a quoted text or a number after '=' but found '='"},
        {"Name <> 'Alfa'", "after '<' but found '>'"},
        {"Name ! 'Alfa'", "unexpected '!'"},
        {"Name = Rank", "expected a quoted text or a number after '=' but found 'Rank'"},
        {"'Alfa' = Name", "expected a column name but found a quoted text"},
        {"Rank = 1abc", "malformed number"},
        {"Rank = 0x10", "malformed number"},
        {"Rank = 1.", "malformed number"},
        {"Rank = .5", "unexpected '.'"},
        {"Rank = 1e999", "number out of range"},
        // structure
        {"(Name = 'Alfa'", "expected ')' to close the '(' at position 1 but found the end of the clause"},
        {"Name = 'Alfa')", "expected AND, OR or the end of the clause but found ')'"},
        {"Name = 'Alfa' AND", "expected a column name but found the end of the clause"},
        {"AND Name = 'Alfa'", "expected a column name but found 'AND'"},
        {"Name = 'Alfa' Rank = 1", "expected AND, OR or the end of the clause but found 'Rank'"},
        {"()", "expected a column name but found ')'"},
        {deep, "parentheses nested deeper than 32"},
        {many, "more than 256 comparisons"},
        {tooLong, "longer than 10000 characters"},
        // columns and their kinds
        {"Unknown = 'x'", "unknown column 'Unknown' at position 1"},
        {"name = 'Alfa'", "unknown column 'name'"}, // names are case-sensitive
        {"Name = 'Alfa' AND Missing = 1", "unknown column 'Missing' at position 19"},
        {"created > 'yesterday'", "column 'created' holds date values; compare it with a date written"},
        {"created > ''", "holds date values"},
        {"created > '2/3/2000 12:00:00'", "holds date values"},
        {"created > '02/30/2000 12:00:00'", "holds date values"},
        {"created > '02/03/2000 24:00:00'", "holds date values"},
        {"created > '2000-02-03T12:00:00.000Z'", "holds date values"},
        {"Rank = '1'", "column 'Rank' holds number values; compare it with a number"},
        {"Name = 1", "column 'Name' holds text values; compare it with a quoted text"},
        {"Enabled = 'true'", "column 'Enabled' holds boolean values; compare it with a number"},
    };
    for (const auto& c : cases) {
        try {
            store.find("T", c.clause, 10, 0);
            // Reached only when find did not throw. The failure is recorded without leaving the
            // loop, so the remaining clauses are still tried.
            ADD_FAILURE() << "accepted: " << c.clause;
        } catch (const Fault& fault) {
            EXPECT_EQ(fault.status(), 400) << c.clause;
            EXPECT_NE(std::string(fault.what()).find(c.message), std::string::npos)
                << c.clause << "\n  message: " << fault.what() << "\n  expected: " << c.message;
            // Searching backwards from index 0 can match only at the very start, so this tests for
            // a prefix.
            EXPECT_EQ(std::string(fault.what()).rfind("bad where clause: ", 0), 0u) << fault.what();
        }
    }
    // All five records must still be there after the whole list of rejected clauses.
    EXPECT_EQ(ids("").size(), 5u);
}

TEST(WhereClause, ParsesWithoutATableAndTranslatesToBoundParameters) {
    const Column name{"Name", "c3", ColumnKind::Text};
    const Column created{"created", "c1", ColumnKind::Date};
    // Stands in for a table: a null pointer means that the column is unknown. It returns addresses
    // of the two locals above, which outlive every use of the lookup here.
    const auto lookup = [&](const std::string& column) -> const Column* {
        return column == "Name" ? &name : column == "created" ? &created : nullptr;
    };
    // Mixed-case AND, a doubled quote and a semicolon inside the text: the literal must end at the
    // last quote before AnD.
    const auto sql = WhereClause::parse("Name != 'a'';--' AnD created > '02/03/2000 12:00:00'").toSql(lookup);
    // Only column SQL names, operators and placeholders appear in the text, with != written as <>.
    // The values travel separately, in the order of the question marks.
    EXPECT_EQ(sql.text, "(\"c3\" <> ? AND \"c1\" > ?)");
    // ASSERT ends the test here on a wrong count, so the indexing below stays in range.
    ASSERT_EQ(sql.parameters.size(), 2u);
    EXPECT_EQ(std::get<std::string>(sql.parameters[0]), "a';--");
    // 02/03/2000 12:00:00 is read as 3 February, noon UTC, in milliseconds since 1970.
    EXPECT_EQ(std::get<std::int64_t>(sql.parameters[1]), 949579200000);
    EXPECT_TRUE(WhereClause::parse(" ").toSql(lookup).text.empty());
}

} // namespace
