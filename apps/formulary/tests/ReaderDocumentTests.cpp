#include "ReaderDocument.h"

#include "foundation/FileManager.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/TestHome.h"
#include "pdf/TestDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class ReaderDocumentTest : public ::testing::Test {
protected:
    ns::TestHome home;
    std::string path = home.path() + "/Documents/MyPdf.pdf";
    void SetUp() override {
        std::filesystem::create_directories(home.path() + "/Documents");
        write(path, pdf::testPDFDocument(5));
    }
    static void write(const std::string& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string statePath() const { return ReaderDocument::archiveFilePath("MyPdf.pdf"); }
};

} // namespace

TEST_F(ReaderDocumentTest, APDFIsAFileWithPDFBeforeAnyZeroByteInItsFirstKilobyte) {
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
}

TEST_F(ReaderDocumentTest, TheStateFileDropsOnlyTheLastExtension) {
    std::string folder = home.path() + "/Library/Application Support/Reader Metadata/";
    EXPECT_EQ(ReaderDocument::archiveFilePath("a.b.pdf"), folder + "a.b.plist");
    EXPECT_EQ(ReaderDocument::archiveFilePath("MyPdf.pdf"), folder + "MyPdf.plist");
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
    restored->updateDocumentProperties();
    EXPECT_EQ(restored->bookmarks().indexes(), (std::vector<uint64_t>{2, 5}));
    EXPECT_EQ(restored->pageNumber(), 1);
    // A file that is no longer a PDF keeps the stored page count.
    write(path, "%PDF but not really");
    restored->updateDocumentProperties();
    EXPECT_EQ(restored->pageCount(), 5);
}
