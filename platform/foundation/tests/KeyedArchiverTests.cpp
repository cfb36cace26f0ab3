/*
 * Writes keyed archives into a temporary home and reads them back through one shared helper that
 * decodes five optional fields under fixed keys. A field that was never written stays empty and
 * the read still succeeds, while a field of the wrong type makes the whole read fail; several
 * tests rest on that difference. Damage that the archiver itself would not write is made by
 * changing a good archive with libplist and saving it again. The last test covers the ends of the
 * number ranges.
 */
#include "foundation/KeyedArchiver.h"
#include "foundation/TestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <plist/plist.h>

namespace {

std::string pathIn(const ns::TestHome& home, const std::string& name) {
    return home.path() + "/" + name;
}

// An empty member means that the archive had no such field, which zero or an empty text could not
// express.
struct Fields {
    std::optional<std::string> text;
    std::optional<ns::Date> date;
    std::optional<int64_t> number;
    std::optional<uint64_t> size;
    std::optional<ns::IndexSet> set;
};

// The keys must match those the tests encode with, letter for letter, and `cls` must match the
// class name of the archived root. After a false result the fields may be partly filled, so the
// tests look at them only when the read succeeded.
bool read(const std::string& path, Fields& f, const std::string& cls = "Sample") {
    return ns::KeyedUnarchiver::unarchiveObjectWithFile(path, cls, [&](ns::KeyedUnarchiver& c) {
        f.text = c.decodeStringForKey("Text");
        f.date = c.decodeDateForKey("When");
        f.number = c.decodeIntegerNumberForKey("Number");
        f.size = c.decodeUnsignedNumberForKey("Size");
        f.set = c.decodeIndexSetForKey("Set");
    });
}

} // namespace

TEST(KeyedArchiver, WritesFieldsThatReadBackAndLeavesAbsentOnesEmpty) {
    ns::TestHome home;
    std::string path = pathIn(home, "a.plist");
    // The empty set, a single index, and a mix that forms four ranges: 1 to 3, 7, 200 to 201 and
    // 100000. Each round overwrites the same file.
    for (auto indexes : {std::vector<uint64_t>{}, {3}, {1, 2, 3, 7, 200, 201, 100000}}) {
        ns::IndexSet set;
        for (auto i : indexes)
            set.addIndex(i);
        ASSERT_TRUE(ns::KeyedArchiver::archiveRootObjectToFile(
            "Sample",
            [&](ns::KeyedArchiver& c) {
                c.encodeStringForKey("E4C1-é", "Text");
                // 12.5 is exact in binary, so the value read back can be compared for equality.
                c.encodeDateForKey(ns::Date::dateWithTimeIntervalSinceReferenceDate(12.5), "When");
                c.encodeIntegerNumberForKey(7, "Number");
                c.encodeIndexSetForKey(set, "Set");
            },
            path));
        Fields f;
        ASSERT_TRUE(read(path, f));
        EXPECT_EQ(f.text, "E4C1-é");
        EXPECT_EQ(f.date->timeIntervalSinceReferenceDate(), 12.5);
        EXPECT_EQ(f.number, 7);
        // "Size" was never encoded: the read succeeds all the same and leaves this field empty.
        EXPECT_FALSE(f.size.has_value());
        EXPECT_EQ(f.set->indexes(), indexes);
    }
    // Each write replaced the archive whole: no temporary file is left beside it.
    std::vector<std::string> names;
    // Matches every name that begins with "a.plist", so a leftover with a suffix added would show
    // up in the list.
    for (const auto& entry : std::filesystem::directory_iterator(home.path()))
        if (entry.path().filename().string().rfind("a.plist", 0) == 0)
            names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"a.plist"});
    Fields f;
    EXPECT_FALSE(read(path, f, "Other")) << "a root of another class is refused";
    std::filesystem::create_directory(pathIn(home, "folder.plist"));
    EXPECT_FALSE(read(pathIn(home, "folder.plist"), f)) << "a folder is no archive";
}

TEST(KeyedArchiver, RefusesMissingDamagedAndMistypedArchives) {
    ns::TestHome home;
    std::string path = pathIn(home, "b.plist");
    Fields f;
    EXPECT_FALSE(read(path, f)) << "missing";
    // In order: a binary header with no valid content after it, plain text, and an empty file.
    for (std::string bytes : {std::string("bplist00garbage"), std::string("not a plist"), std::string()}) {
        std::ofstream(path, std::ios::binary) << bytes;
        EXPECT_FALSE(read(path, f)) << bytes;
    }
    // Each field of the wrong type.
    using Encode = std::function<void(ns::KeyedArchiver&)>;
    // Each encoder writes one field with a type other than the one `read` asks for. The other
    // fields are absent, which alone does not fail a read, so the refusal comes from the type.
    // Even the text "7" is not turned into a number. The wrapper gives the lambdas one common
    // type, which the list needs.
    for (Encode wrong : {Encode([](ns::KeyedArchiver& c) { c.encodeIntegerNumberForKey(1, "Text"); }),
                         Encode([](ns::KeyedArchiver& c) { c.encodeStringForKey("x", "When"); }),
                         Encode([](ns::KeyedArchiver& c) { c.encodeStringForKey("7", "Number"); }),
                         Encode([](ns::KeyedArchiver& c) { c.encodeDateForKey(ns::Date(), "Size"); }),
                         Encode([](ns::KeyedArchiver& c) { c.encodeIntegerNumberForKey(3, "Set"); })}) {
        ASSERT_TRUE(ns::KeyedArchiver::archiveRootObjectToFile("Sample", wrong, path));
        EXPECT_FALSE(read(path, f));
    }
    // The archiver does not create the missing parent folder; it reports the failed write by
    // returning false.
    EXPECT_FALSE(ns::KeyedArchiver::archiveRootObjectToFile(
        "Sample", [](ns::KeyedArchiver&) {}, pathIn(home, "no-such-folder/c.plist")));
}

namespace {

// Rewrites one member of the archived index set (the object holding "NSRangeCount").
void alterIndexSet(const std::string& path, const std::function<void(plist_t)>& change) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    plist_from_bin(bytes.data(), uint32_t(bytes.size()), &root);
    ASSERT_NE(root, nullptr);
    // The archive keeps its objects in one flat list, so a single loop finds the index set without
    // following references. The nodes returned here and below still belong to `root` and are not
    // freed on their own.
    plist_t objects = plist_dict_get_item(root, "$objects");
    bool found = false;
    for (uint32_t i = 0; i < plist_array_get_size(objects); ++i) {
        plist_t o = plist_array_get_item(objects, i);
        if (plist_get_node_type(o) == PLIST_DICT && plist_dict_get_item(o, "NSRangeCount")) {
            change(o);
            found = true;
        }
    }
    // Without this check a helper that changed nothing would go unnoticed at the place where it
    // went wrong.
    ASSERT_TRUE(found);
    char* out = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &out, &length);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(out, length);
    // The buffer was allocated by libplist and must be released by its own function, once the
    // bytes are in the file.
    plist_to_bin_free(out);
    plist_free(root);
}

} // namespace

TEST(KeyedArchiver, RefusesIndexSetsThatAreCutShortOrTooLarge) {
    ns::TestHome home;
    std::string path = pathIn(home, "d.plist");
    using Change = std::function<void(plist_t)>;
    struct Case {
        std::vector<uint64_t> indexes;
        Change change;
        const char* what;
    };
    // The set {5} is one range, held as a location and a length, and the changes make it 2 to the
    // power 40 long or start it at the largest 64-bit number. The set {1, 3, 5} has three separate
    // ranges, so a count of 4 names one more than the data holds. Setting an item replaces the old
    // node and hands the new one to the dictionary.
    for (const Case& c : {
             Case{{5},
                  [](plist_t o) { plist_dict_set_item(o, "NSLength", plist_new_uint(uint64_t(1) << 40)); },
                  "one huge range"},
             Case{{5},
                  [](plist_t o) { plist_dict_set_item(o, "NSLocation", plist_new_uint(UINT64_MAX)); },
                  "a range past the largest index"},
             Case{{1, 3, 5},
                  [](plist_t o) { plist_dict_set_item(o, "NSRangeCount", plist_new_uint(4)); },
                  "more ranges named than stored"},
             Case{{1, 3, 5}, [](plist_t o) { plist_dict_remove_item(o, "NSRangeData"); }, "no range data"},
         }) {
        ns::IndexSet set;
        for (auto i : c.indexes)
            set.addIndex(i);
        ASSERT_TRUE(ns::KeyedArchiver::archiveRootObjectToFile(
            "Sample", [&](ns::KeyedArchiver& a) { a.encodeIndexSetForKey(set, "Set"); }, path));
        Fields f;
        // Shows that the archive was good before the change, so the refusal below can only come
        // from the altered member.
        ASSERT_TRUE(read(path, f)) << c.what << ": the untouched archive reads";
        alterIndexSet(path, c.change);
        EXPECT_FALSE(read(path, f)) << c.what;
    }
}

TEST(KeyedArchiver, NumbersKeepTheirValueAndSignAcrossTheirWholeRange) {
    ns::TestHome home;
    std::string path = pathIn(home, "n.plist");
    for (int64_t number : {int64_t{0}, int64_t{-1}, int64_t{-7}, INT64_MIN, INT64_MAX}) {
        // 2 to the power 63 is the first value a signed number cannot hold and has the same 64
        // bits as INT64_MIN, just as UINT64_MAX has the same bits as -1. An archive that lost the
        // sign would confuse them. Both fields go into one file, so the loops try fifteen pairs.
        for (uint64_t size : {uint64_t{0}, uint64_t{INT64_MAX} + 1, UINT64_MAX}) {
            ASSERT_TRUE(ns::KeyedArchiver::archiveRootObjectToFile(
                "Sample",
                [&](ns::KeyedArchiver& c) {
                    c.encodeIntegerNumberForKey(number, "Number");
                    c.encodeUnsignedNumberForKey(size, "Size");
                },
                path));
            Fields f;
            ASSERT_TRUE(read(path, f)) << number << " " << size;
            EXPECT_EQ(f.number, number);
            EXPECT_EQ(f.size, size);
        }
    }
}
