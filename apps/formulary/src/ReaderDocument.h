#pragma once
// The reader's document model: the file, its page count, the current page, the bookmarked
// pages and an identifier, kept between runs in a state file per document file name
// (Application Support/Reader Metadata/<name>.plist, a keyed archive).

#include "foundation/Date.h"
#include "foundation/IndexSet.h"
#include "reader/DocumentInfo.h"

#include <memory>
#include <optional>
#include <string>

class MyMedia;

namespace ns {
class KeyedArchiver;
class KeyedUnarchiver;
} // namespace ns

namespace ui {
class ViewController;
}

class ReaderDocument : public reader::DocumentInfo, public std::enable_shared_from_this<ReaderDocument> {
public:
    static std::string GUID();
    static std::string applicationSupportPath();
    static std::string documentsPath();
    static std::string archiveFilePath(const std::string& fileName);
    static std::shared_ptr<ReaderDocument> unarchiveFromFileNamePassword(const std::string& filePath,
                                                                         const std::string& password);
    static std::shared_ptr<ReaderDocument> withDocumentFilePathPassword(const std::string& filePath,
                                                                        const std::string& password);
    static bool isPDF(const std::string& filePath);
    // A new document, nothing when the file is no PDF.
    static std::shared_ptr<ReaderDocument> initWithFilePathPassword(const std::string& filePath,
                                                                    const std::string& password);

    const std::string& guid() const { return _guid; }
    std::optional<ns::Date> fileDate() const { return _fileDate; }
    ns::Date lastOpen() const { return _lastOpen; }
    void setLastOpen(ns::Date d) { _lastOpen = d; }
    std::optional<uint64_t> fileSize() const { return _fileSize; }
    std::optional<long> pageCount() const { return _pageCount; }
    long pageNumber() const { return _pageNumber; }
    void setPageNumber(long n) { _pageNumber = n; }
    ns::IndexSet& bookmarks() { return _bookmarks; }
    const ns::IndexSet& bookmarks() const { return _bookmarks; }
    const std::string& password() const { return _password; }
    void setPassword(std::string p) { _password = std::move(p); }
    const std::string& fileName();
    const std::string& filePath() const { return _filePath; }
    void setFilePath(std::string p) { _filePath = std::move(p); }
    const std::string& fileURL();
    std::shared_ptr<MyMedia> myMedia() const { return _myMedia; }
    void setMyMedia(std::shared_ptr<MyMedia> m) { _myMedia = std::move(m); }
    // Held weakly: the screen that asked for the document already outlives the reader.
    std::shared_ptr<ui::ViewController> originController() const { return _originController.lock(); }
    void setOriginController(const std::shared_ptr<ui::ViewController>& vc) { _originController = vc; }

    void refreshGUID();
    // The identifier the opening screen gives the document (the state of another is not taken).
    void setGuid(std::string guid) { _guid = std::move(guid); }
    bool canEmail() const { return true; }
    bool canExport() const { return true; }
    bool canPrint() const { return true; }
    bool archiveDocumentProperties();
    void updateDocumentProperties();
    void encodeWithCoder(ns::KeyedArchiver& coder) const;
    void initWithCoder(const ns::KeyedUnarchiver& coder);
    // Keeps the current page and the bookmarks within the pages the file has.
    void clampToPageCount();

    // The reader component's view of the document.
    std::string documentFilePath() const override { return _filePath; }
    std::string documentPassword() const override { return _password; }
    std::string documentGUID() const override { return _guid; }
    long documentPageCount() const override { return _pageCount.value_or(0); }
    long documentPageNumber() const override { return _pageNumber; }

private:
    void readFileAttributes();

    std::string _guid;
    std::optional<ns::Date> _fileDate;
    ns::Date _lastOpen = ns::Date::dateWithTimeIntervalSinceReferenceDate(0);
    std::optional<uint64_t> _fileSize;
    std::optional<long> _pageCount;
    long _pageNumber = 1;
    ns::IndexSet _bookmarks;
    std::string _password;
    std::optional<std::string> _fileName;
    std::string _filePath;
    std::optional<std::string> _fileURL;
    std::shared_ptr<MyMedia> _myMedia;
    std::weak_ptr<ui::ViewController> _originController;
};
