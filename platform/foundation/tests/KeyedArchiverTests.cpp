#include "foundation/KeyedArchiver.h"
#include "foundation/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string pathIn(const ns::TestHome& home, const std::string& name) { return home.path() + "/" + name; }

struct Fields {
    std::optional<std::string> text;
    std::optional<ns::Date> date;
    std::optional<int64_t> number;
    std::optional<uint64_t> size;
    std::optional<ns::IndexSet> set;
};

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
    for (auto indexes : {std::vector<uint64_t>{}, {3}, {1, 2, 3, 7, 200, 201, 100000}}) {
        ns::IndexSet set;
        for (auto i : indexes)
            set.addIndex(i);
        ASSERT_TRUE(ns::KeyedArchiver::archiveRootObjectToFile(
            "Sample",
            [&](ns::KeyedArchiver& c) {
                c.encodeStringForKey("E4C1-é", "Text");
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
        EXPECT_FALSE(f.size.has_value());
        EXPECT_EQ(f.set->indexes(), indexes);
    }
    Fields f;
    EXPECT_FALSE(read(path, f, "Other")) << "a root of another class is refused";
}

TEST(KeyedArchiver, RefusesMissingDamagedAndMistypedArchives) {
    ns::TestHome home;
    std::string path = pathIn(home, "b.plist");
    Fields f;
    EXPECT_FALSE(read(path, f)) << "missing";
    for (std::string bytes : {std::string("bplist00garbage"), std::string("not a plist"), std::string()}) {
        std::ofstream(path, std::ios::binary) << bytes;
        EXPECT_FALSE(read(path, f)) << bytes;
    }
    // Each field of the wrong type.
    using Encode = std::function<void(ns::KeyedArchiver&)>;
    for (Encode wrong : {Encode([](ns::KeyedArchiver& c) { c.encodeIntegerNumberForKey(1, "Text"); }),
                         Encode([](ns::KeyedArchiver& c) { c.encodeStringForKey("x", "When"); }),
                         Encode([](ns::KeyedArchiver& c) { c.encodeStringForKey("7", "Number"); }),
                         Encode([](ns::KeyedArchiver& c) { c.encodeDateForKey(ns::Date(), "Size"); }),
                         Encode([](ns::KeyedArchiver& c) { c.encodeIntegerNumberForKey(3, "Set"); })}) {
        ASSERT_TRUE(ns::KeyedArchiver::archiveRootObjectToFile("Sample", wrong, path));
        EXPECT_FALSE(read(path, f));
    }
    EXPECT_FALSE(ns::KeyedArchiver::archiveRootObjectToFile("Sample", [](ns::KeyedArchiver&) {},
                                                            pathIn(home, "no-such-folder/c.plist")));
}
