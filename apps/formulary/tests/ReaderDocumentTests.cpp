/*
 * Checks how a reader document is recognised as a PDF, opened, and paired with a state file that
 * outlives it. The fixture puts a five-page PDF into a temporary home; opening it looks for the
 * state file named after the PDF and restores that state or writes a fresh one. The tests work
 * from both sides of that file: they archive a changed document and open it again, or they plant a
 * state file and see what the opening makes of it. The order of steps within a test therefore
 * matters.
 */
#include "ReaderDocument.h"
#include "ReaderViewController.h"

#include "foundation/Data.h"
#include "foundation/FileManager.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "foundation/TestHome.h"
#include "pdf/TestDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ReaderDocumentTest : public ::testing::Test {
protected:
    // Must stay declared before path, whose initialiser calls home.path(); members are built in
    // the order of their declaration.
    ns::TestHome home;
    std::string path = home.path() + "/Documents/MyPdf.pdf";
    void SetUp() override {
        std::filesystem::create_directories(home.path() + "/Documents");
        write(path, pdf::testPDFDocument(5));
    }
    static void write(const std::string& p, const std::string& bytes) {
        // The stream is a temporary, destroyed at the end of the statement, so the bytes are in
        // the file before the next call reads it.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Depends on the file name alone, so every PDF called MyPdf.pdf in this home shares one state
    // file.
    std::string statePath() const { return ReaderDocument::archiveFilePath("MyPdf.pdf"); }
};

} // namespace

TEST_F(ReaderDocumentTest, APDFIsAFileWithPDFBeforeAnyZeroByteInItsFirstKilobyte) {
    // The marker must lie wholly inside the first 1024 bytes: after 1000 blanks it ends at byte
    // 1004 and counts, after 1022 only "%P" is inside. The length 7 is given because a plain
    // literal would end at its zero byte.
    struct Case {
        std::string bytes;
        bool pdf;
    } cases[] = {
        {"%PDF-1.4 rest", true},
        {std::string(1000, ' ') + "%PDF", true},
        {std::string("ab\0%PDF", 7), false},
        {std::string(1024, ' ') + "%PDF", false},
        {std::string(1022, ' ') + "%PDF", false}, // cut at 1024 bytes
        {"", false},
    };
    std::string p = home.path() + "/probe.pdf";
    for (auto& c : cases) {
        write(p, c.bytes);
        EXPECT_EQ(ReaderDocument::isPDF(p), c.pdf) << c.bytes.size();
    }
    EXPECT_FALSE(ReaderDocument::isPDF(home.path() + "/missing.pdf"));
    // No regular file: answered at once, never waited on.
    std::string fifo = home.path() + "/fifo.pdf";
    // A plain open of a FIFO for reading waits until someone opens it for writing, which nobody
    // does here, so a wrong isPDF would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ReaderDocument::isPDF(fifo));
    EXPECT_FALSE(ReaderDocument::isPDF(home.path()));
}

TEST_F(ReaderDocumentTest, TheStateFileDropsOnlyTheLastExtension) {
    std::string folder = home.path() + "/Library/Application Support/Reader Metadata/";
    EXPECT_EQ(ReaderDocument::archiveFilePath("a.b.pdf"), folder + "a.b.plist");
    EXPECT_EQ(ReaderDocument::archiveFilePath("MyPdf.pdf"), folder + "MyPdf.plist");
    // SetUp makes no such folder. It has to exist once a state path was asked for, because other
    // tests write straight to that path.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(ReaderDocument::GUID().size(), 36u);
}

TEST_F(ReaderDocumentTest, ANewDocumentWritesItsStateAtOnce) {
    auto doc = ReaderDocument::withDocumentFilePathPassword(path, "");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->pageCount(), 5);
    std::optional<std::string> guid;
    std::optional<int64_t> page, count;
    std::optional<uint64_t> size;
    std::optional<ns::Date> last, date;
    std::optional<ns::IndexSet> marks;
    // The file is read back with no call to archiveDocumentProperties in between, so the opening
    // itself must have written it.
    ASSERT_TRUE(ns::KeyedUnarchiver::unarchiveObjectWithFile(
        statePath(), "ReaderDocument", [&](ns::KeyedUnarchiver& c) {
            guid = c.decodeStringForKey("FileGUID");
            page = c.decodeIntegerNumberForKey("PageNumber");
            count = c.decodeIntegerNumberForKey("PageCount");
            size = c.decodeUnsignedNumberForKey("FileSize");
            last = c.decodeDateForKey("LastOpen");
            date = c.decodeDateForKey("FileDate");
            marks = c.decodeIndexSetForKey("Bookmarks");
        }));
    EXPECT_EQ(guid, doc->guid());
    EXPECT_EQ(page, 1);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(size, std::filesystem::file_size(path));
    EXPECT_EQ(last->timeIntervalSinceReferenceDate(), 0);
    EXPECT_TRUE(date.has_value());
    EXPECT_EQ(marks->count(), 0u);
    EXPECT_FALSE(ReaderDocument::withDocumentFilePathPassword(home.path() + "/none.pdf", ""));
}

TEST_F(ReaderDocumentTest, ASecondOpeningKeepsIdentifierAndBookmarks) {
    auto first = ReaderDocument::withDocumentFilePathPassword(path, "");
    first->bookmarks().addIndex(3);
    first->setPageNumber(4);
    first->archiveDocumentProperties();
    auto second = ReaderDocument::withDocumentFilePathPassword(path, "");
    ASSERT_TRUE(second);
    // An equal identifier shows that the state was restored, since a fresh document would have
    // drawn a new one.
    EXPECT_EQ(second->guid(), first->guid());
    EXPECT_EQ(second->bookmarks().indexes(), (std::vector<uint64_t>{3}));
    EXPECT_EQ(second->pageNumber(), 4);
    EXPECT_EQ(second->filePath(), path);
}

TEST_F(ReaderDocumentTest, MissingKeysAreFilledAndDamagedOrMistypedStatesGiveAFreshDocument) {
    // No identifier, no bookmarks.
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObjectToFile(
        "ReaderDocument", [](ns::KeyedArchiver& c) { c.encodeIntegerNumberForKey(2, "PageNumber"); },
        statePath()));
    auto doc = ReaderDocument::withDocumentFilePathPassword(path, "");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->guid().size(), 36u);
    EXPECT_EQ(doc->bookmarks().count(), 0u);
    doc->bookmarks().addIndex(2);
    EXPECT_TRUE(doc->bookmarks().containsIndex(2));

    using Encode = std::function<void(ns::KeyedArchiver&)>;
    // Each entry has a value of the wrong type or out of range: 1 << 40 is 1,099,511,627,776
    // pages, beyond a 32-bit integer. One such entry rejects the whole state, not just its own
    // key.
    std::vector<std::pair<std::string, Encode>> bad = {
        {"page number as text", [](ns::KeyedArchiver& c) { c.encodeStringForKey("7", "PageNumber"); }},
        {"identifier as number", [](ns::KeyedArchiver& c) { c.encodeIntegerNumberForKey(1, "FileGUID"); }},
        {"bookmarks as text", [](ns::KeyedArchiver& c) { c.encodeStringForKey("3", "Bookmarks"); }},
        {"huge page count",
         [](ns::KeyedArchiver& c) { c.encodeIntegerNumberForKey(int64_t(1) << 40, "PageCount"); }},
    };
    for (auto& [what, encode] : bad) {
        ASSERT_TRUE(ns::KeyedArchiver::archiveRootObjectToFile(
            "ReaderDocument",
            [&](ns::KeyedArchiver& c) {
                // A readable identifier goes in first, so that finding it again would show the
                // state was partly used.
                c.encodeStringForKey("OLD", "FileGUID");
                encode(c);
            },
            statePath()));
        auto fresh = ReaderDocument::withDocumentFilePathPassword(path, "");
        ASSERT_TRUE(fresh) << what;
        EXPECT_NE(fresh->guid(), "OLD") << what;
        EXPECT_EQ(ReaderDocument::withDocumentFilePathPassword(path, "")->guid(), fresh->guid())
            << what << ": the fresh state replaced the bad one";
    }
    std::ofstream(statePath(), std::ios::trunc) << "damaged";
    EXPECT_TRUE(ReaderDocument::withDocumentFilePathPassword(path, ""));
    // The contents would decode, but the root carries another class name, which is reason enough
    // to refuse them.
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObjectToFile(
        "SomethingElse", [](ns::KeyedArchiver& c) { c.encodeStringForKey("OLD", "FileGUID"); }, statePath()));
    EXPECT_NE(ReaderDocument::withDocumentFilePathPassword(path, "")->guid(), "OLD");
}

TEST_F(ReaderDocumentTest, ARestoredStateIsKeptWithinThePagesTheFileHas) {
    auto doc = ReaderDocument::withDocumentFilePathPassword(path, "");
    for (uint64_t page : {0, 2, 5, 6, 9})
        doc->bookmarks().addIndex(page);
    doc->setPageNumber(7);
    doc->archiveDocumentProperties();
    auto restored = ReaderDocument::withDocumentFilePathPassword(path, "");
    // With five pages the valid range is 1 to 5. Bookmarks 0, 6 and 9 are dropped, 2 and 5 stay,
    // and page 7 goes back to 1, not to the nearest page 5.
    restored->updateDocumentProperties();
    EXPECT_EQ(restored->bookmarks().indexes(), (std::vector<uint64_t>{2, 5}));
    EXPECT_EQ(restored->pageNumber(), 1);
    // A file that is no longer a PDF keeps the stored page count.
    write(path, "%PDF but not really");
    // These bytes still carry the "%PDF" marker but yield no page count; the 5 known before must
    // survive.
    restored->updateDocumentProperties();
    EXPECT_EQ(restored->pageCount(), 5);
}

TEST_F(ReaderDocumentTest, AHostileStateFileIsTakenForDamageAndAFreshStateReplacesIt) {
    // Puts depth elements inside one another. A parser that calls itself for each level could run
    // out of stack on 200,000 of them, so a limit on depth has to stop it first.
    auto nested = [](const std::string& open, const std::string& close, int depth) {
        std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">";
        for (int i = 0; i < depth; ++i)
            s += open;
        for (int i = 0; i < depth; ++i)
            s += close;
        return s + "</plist>";
    };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
        bool replaced; // a fresh state file takes its place
    } cases[] = {
        {"200,000-deep property list", [&](auto& p) { write(p, nested("<array>", "</array>", 200000)); },
         "it nests deeper than", true},
        {"200,000-deep dictionaries",
         [&](auto& p) { write(p, nested("<dict><key>k</key>", "</dict>", 200000)); }, "it nests deeper than",
         true},
        {"a link to /dev/zero", [](auto& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
         "it is no regular file", true},
        {"a FIFO", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is no regular file", true},
        {"oversized",
         [](auto& p) {
             write(p, "bplist00");
             // Resizing spares the test from writing all those bytes; one past the limit is the
             // smallest size that counts as too large.
             std::filesystem::resize_file(p, ns::FileLimit::archive + 1);
         },
         "it is larger than", true},
        {"a folder", [](auto& p) { std::filesystem::create_directory(p); }, "it is a folder", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Whatever the case before left must go first; remove_all takes away a link itself and not
        // what it points to.
        std::filesystem::remove_all(statePath(), ec);
        c.make(statePath());
        ns::LogCapture log(true);
        auto doc = ReaderDocument::withDocumentFilePathPassword(path, "");
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->pageNumber(), 1);
        EXPECT_EQ(doc->bookmarks().count(), 0u);
        EXPECT_TRUE(log.contains(statePath() + " not read: " + c.reason))
            << (log.lines().empty() ? "" : log.lines()[0]);
        if (c.replaced) {
            auto again = ReaderDocument::withDocumentFilePathPassword(path, "");
            ASSERT_TRUE(again);
            EXPECT_EQ(again->guid(), doc->guid());
        }
    }
}

TEST_F(ReaderDocumentTest, TheReaderRefreshesTheFilesDateSizeAndPageCount) {
    auto doc = ReaderDocument::withDocumentFilePathPassword(path, "");
    ASSERT_TRUE(doc);
    write(path, pdf::testPDFDocument(7));
    auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(50);
    std::filesystem::last_write_time(path, when);
    // Called for its effect on the document: making the screen rereads the file, which went from
    // five pages to seven after doc was opened.
    ASSERT_TRUE(ReaderViewController::initWithReaderDocument(doc));
    EXPECT_EQ(doc->fileSize(), std::filesystem::file_size(path));
    auto attributes = ns::FileManager::defaultManager().attributesOfItemAtPath(path);
    ASSERT_TRUE(attributes);
    ASSERT_TRUE(doc->fileDate());
    EXPECT_NEAR(doc->fileDate()->timeIntervalSince1970(),
                attributes->at(ns::FileModificationDate).asDate().timeIntervalSince1970(), 0.001);
    // Measured against the clock as well, since an error of epoch shared by both dates above would
    // cancel out. 50 hours are 180,000 seconds, with a minute's leeway.
    EXPECT_NEAR(ns::Date().timeIntervalSince1970() - doc->fileDate()->timeIntervalSince1970(), 50 * 3600, 60);
    EXPECT_EQ(doc->pageCount(), 7);
}

TEST_F(ReaderDocumentTest, BookmarksKeepTheirRunsInOrderForAStandardPropertyListReader) {
    if (std::system("python3 -c 'import plistlib' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no python3 to read the file with";
    // Neighbouring pages join into runs whatever the order of adding: 9, 2, 3, 4, 10, 7 become 2
    // to 4, 7 alone, and 9 to 10.
    struct Case {
        std::vector<uint64_t> pages;
        std::string ranges; // as read back: location and length of each run
    } cases[] = {
        {{9, 2, 3, 4, 10, 7}, "2 3;7 1;9 2;"},
        {{5, 6}, "5 2;"},
        {{}, ""},
        {{200, 1}, "1 1;200 1;"},
    };
    std::string script = home.path() + "/ranges.py";
    // Reads the file without this program's own decoder. One run is stored as location and length,
    // several as a byte string of numbers with seven bits per byte, low bits first, the top bit
    // meaning that more follows: 200 is C8 01, that is 72 + 128.
    write(script, R"(import plistlib, sys
a = plistlib.load(open(sys.argv[1], 'rb'))
o = a['$objects']
root = o[a['$top']['root'].data]
s = o[root['Bookmarks'].data]
out = ''
if s['NSRangeCount'] == 1:
    out = '%d %d;' % (s['NSLocation'], s['NSLength'])
elif s['NSRangeCount'] > 1:
    b, at, values = s['NSRangeData'], 0, []
    while at < len(b):
        v, shift = 0, 0
        while True:
            v |= (b[at] & 0x7f) << shift
            shift += 7
            at += 1
            if not b[at - 1] & 0x80:
                break
        values.append(v)
    out = ''.join('%d %d;' % (values[i], values[i + 1]) for i in range(0, len(values), 2))
print(out)
)");
    for (auto& c : cases) {
        // Page 200 must exist in the file for a bookmark on it to be in range.
        write(path, pdf::testPDFDocument(250));
        auto doc = ReaderDocument::withDocumentFilePathPassword(path, "");
        ASSERT_TRUE(doc);
        // The opening restores the state of the previous case, so its bookmarks are cleared first.
        doc->bookmarks() = ns::IndexSet();
        for (auto p : c.pages)
            doc->bookmarks().addIndex(p);
        ASSERT_TRUE(doc->archiveDocumentProperties());
        // The quotes keep the state path in one piece, as its folder names contain blanks.
        std::string command = "python3 '" + script + "' '" + statePath() + "'";
        std::FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        char line[256] = {};
        std::string read = std::fgets(line, sizeof line, pipe) ? line : "";
        EXPECT_EQ(::pclose(pipe), 0);
        if (!read.empty() && read.back() == '\n')
            read.pop_back();
        EXPECT_EQ(read, c.ranges);
    }
}
