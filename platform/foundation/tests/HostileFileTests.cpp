// Local files that are no plain files of a sensible size, or property lists nested without end:
// refused with a reason before anything reads or parses them.
#include "foundation/Data.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "foundation/TestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The unnamed stream is closed at the end of the statement, so the bytes are in the file before
// the next call opens it.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Only the arrays count towards `depth`; the plist element around them comes on top.
std::string xmlNested(size_t depth) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    for (size_t i = 0; i < depth; ++i)
        s += "<array>";
    for (size_t i = 0; i < depth; ++i)
        s += "</array>";
    return s + "</plist>\n";
}

// Appends the low `size` bytes of `v`, highest first, and drops what does not fit: 0x0102 with
// size 3 gives 00 01 02.
void bigEndian(std::string& out, uint64_t v, int size) {
    for (int i = size - 1; i >= 0; --i)
        out += char((v >> (8 * i)) & 0xff);
}

// A binary property list of `depth` arrays, each holding the next (the last holds the first
// when `cycle`, else nothing).
std::string binaryNested(uint64_t depth, bool cycle = false) {
    // The layout is an 8-byte header, the objects, the table of their offsets and a trailer. For
    // depth 3 the arrays start at 8, 12 and 16. The last takes one byte when it is empty and four
    // when it refers back to the first, so the table starts at 17 or 20.
    std::string s = "bplist00";
    std::vector<uint64_t> offsets;
    for (uint64_t i = 0; i < depth; ++i) {
        // Taken before the marker is written, since the table must point at the first byte of each
        // object.
        offsets.push_back(s.size());
        if (i + 1 < depth || cycle) {
            s += char(0xA1);
            // A reference takes three bytes because two reach only 65535 and the tests go to
            // 200000 arrays. The trailer has to name the same width.
            bigEndian(s, i + 1 < depth ? i + 1 : 0, 3);
        } else {
            s += char(0xA0);
        }
    }
    uint64_t table = s.size();
    for (uint64_t o : offsets)
        bigEndian(s, o, 4);
    // The 32-byte trailer: six zero bytes, the width of an offset (4), the width of a reference
    // (3), then eight bytes each for the object count, the index of the root and the position of
    // the table.
    s += std::string(6, '\0');
    s += char(4);
    s += char(3);
    bigEndian(s, depth, 8);
    bigEndian(s, 0, 8);
    bigEndian(s, table, 8);
    return s;
}

} // namespace

TEST(HostileFiles, AreRefusedWithAReasonAndNeverParsed) {
    ns::TestHome home;
    // Opening a FIFO with no writer blocks and /dev/zero has no end, so the kind of file has to be
    // checked before reading. 33 levels is the first depth refused. The cycle has only three
    // arrays but never reaches a bottom, so it must be stopped by counting levels. The short file
    // has 30 of its 77 bytes and so lacks its trailer.
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        bool dataRead;          // read as bytes within the archive limit
        const char* refusal;    // the reason given when it is not read
        const char* archiveLog; // what the unarchiver logs with the file's name
    } cases[] = {
        {"deep XML property list", [](auto& p) { writeFile(p, xmlNested(200000)); }, true, "",
         "nests deeper than 32"},
        {"XML property list 33 deep", [](auto& p) { writeFile(p, xmlNested(33)); }, true, "",
         "nests deeper than 32"},
        {"deep binary property list", [](auto& p) { writeFile(p, binaryNested(200000)); }, true, "",
         "nests deeper than 32"},
        {"binary property list with a cycle", [](auto& p) { writeFile(p, binaryNested(3, true)); }, true, "",
         "nests deeper than 32"},
        {"binary property list cut short", [](auto& p) { writeFile(p, binaryNested(5).substr(0, 30)); }, true,
         "", "is no property list"},
        {"a link to /dev/zero", [](auto& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }, false,
         "it is no regular file", "it is no regular file"},
        {"a FIFO", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false, "it is no regular file",
         "it is no regular file"},
        {"a folder", [](auto& p) { fs::create_directory(p); }, false, "it is a folder", "it is a folder"},
        {"larger than an archive may be",
         [](auto& p) {
             // Growing an empty file gives it the size wanted, one byte over the limit, without
             // building 16 MiB of content in memory.
             writeFile(p, "");
             fs::resize_file(p, ns::FileLimit::archive + 1);
         },
         false, "it is larger than 16777216 bytes", "it is larger than 16777216 bytes"},
        {"empty", [](auto& p) { writeFile(p, ""); }, true, "", "it is empty"},
    };
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a path of its own, because symlink and mkfifo fail when the name is
        // already taken.
        std::string path = home.path() + "/state-" + std::to_string(n++) + ".plist";
        c.make(path);
        std::string refusal;
        // This read judges only the kind of file and its size. Nested, cut short and empty files
        // therefore come back as data with no refusal, and it is the unarchiver below that turns
        // them down.
        auto data = ns::Data::dataWithContentsOfFile(path, ns::FileLimit::archive, &refusal);
        EXPECT_EQ(data.has_value(), c.dataRead);
        EXPECT_EQ(refusal, c.refusal);
        // Created after the plain read, so that the single line expected below can only come from
        // the unarchiver.
        ns::LogCapture log(true);
        bool decoded = false;
        EXPECT_FALSE(ns::KeyedUnarchiver::unarchiveObjectWithFile(
            path, "Sample", [&](ns::KeyedUnarchiver&) { decoded = true; }));
        // The decoding callback must not have run at all: the refusal comes before any field is
        // asked for.
        EXPECT_FALSE(decoded);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("Keyed archive " + path + " not read: "), std::string::npos)
            << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.archiveLog), std::string::npos) << log.lines()[0];
    }
}

TEST(HostileFiles, WellFormedFilesAndArchivesWithinTheLimitsAreRead) {
    ns::TestHome home;
    std::string path = home.path() + "/a.plist";
    // A link to a regular file is followed.
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObjectToFile(
        "Sample", [](ns::KeyedArchiver& c) { c.encodeStringForKey("x", "Text"); }, path));
    ASSERT_EQ(::symlink(path.c_str(), (home.path() + "/link.plist").c_str()), 0);
    ns::LogCapture log(true);
    std::optional<std::string> text;
    EXPECT_TRUE(ns::KeyedUnarchiver::unarchiveObjectWithFile(
        home.path() + "/link.plist", "Sample",
        [&](ns::KeyedUnarchiver& c) { text = c.decodeStringForKey("Text"); }));
    EXPECT_EQ(text, "x");
    // A missing archive is nothing kept yet: no log.
    EXPECT_FALSE(ns::KeyedUnarchiver::unarchiveObjectWithFile(home.path() + "/none.plist", "Sample",
                                                              [](ns::KeyedUnarchiver&) {}));
    // Covers both calls above, the read through the link and the missing archive.
    EXPECT_TRUE(log.lines().empty());
    std::string refusal;
    // Unlike the unarchiver, which stays silent about a missing file, the plain read names the
    // reason.
    EXPECT_FALSE(ns::Data::dataWithContentsOfFile(home.path() + "/none", 10, &refusal));
    EXPECT_EQ(refusal, "it does not exist");
    // Exactly at the limit is read; one byte more is not.
    writeFile(home.path() + "/ten", std::string(10, 'a'));
    EXPECT_EQ(ns::Data::dataWithContentsOfFile(home.path() + "/ten", 10)->length(), 10u);
    EXPECT_FALSE(ns::Data::dataWithContentsOfFile(home.path() + "/ten", 9, &refusal));
    EXPECT_EQ(refusal, "it is larger than 9 bytes");
}
