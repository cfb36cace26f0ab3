/*
 * Builds, restores and saves the state the reader keeps for one PDF. Opening goes through
 * withDocumentFilePathPassword, which prefers the saved archive and otherwise creates a fresh
 * document and archives it at once. The archive's location comes from the last component of the
 * document path, so the path must be set before anything is saved. The archive holds neither path
 * nor password; both are put back by the caller after decoding. updateDocumentProperties then
 * brings the page count, file attributes, current page and bookmarks into line with the file on
 * disk.
 */
#include "ReaderDocument.h"

#include "MyMedia.h"
#include "foundation/FileManager.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/UUID.h"
#include "reader/PDFOpener.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const className = "ReaderDocument";
// Page counts and page numbers beyond this are taken for damage.
constexpr int64_t largestPageNumber = 1000000;

// Opens the document just to count its pages and lets go of it on return. No value means the
// opening failed, which callers keep apart from a count of zero.
std::optional<long> openedPageCount(const std::string& path, const std::string& password) {
    auto doc = reader::openPDFDocument(path, password);
    if (!doc)
        return std::nullopt;
    return long(doc->pageCount());
}

} // namespace

std::string ReaderDocument::GUID() {
    std::string s = ns::UUID().UUIDString();
    // The lambda takes unsigned char because toupper is undefined for negative values other than
    // EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// Asks for the directory to be created if missing; when that fails the result is an empty string,
// not an error.
std::string ReaderDocument::applicationSupportPath() {
    return ns::FileManager::defaultManager()
        .URLForDirectoryInDomainAppropriateForURLCreateError(ns::ApplicationSupportDirectory,
                                                             ns::UserDomainMask, "", true)
        .value_or("");
}

std::string ReaderDocument::documentsPath() {
    return ns::FileManager::defaultManager()
        .URLForDirectoryInDomainAppropriateForURLCreateError(ns::DocumentDirectory, ns::UserDomainMask, "",
                                                             true)
        .value_or("");
}

// Maps a document name to its state file, creating the folder on the way, so even a lookup leaves
// the folder behind.
std::string ReaderDocument::archiveFilePath(const std::string& fileName) {
    std::string folder =
        ns::FileManager::stringByAppendingPathComponent(applicationSupportPath(), "Reader Metadata");
    ns::FileManager::defaultManager().createDirectoryAtPathWithIntermediateDirectories(folder, false);
    std::string name = fileName;
    size_t dot = name.rfind('.');
    // Drops the last extension: "a.b.pdf" gives "a.b.plist". A dot in first place is kept, so
    // ".pdf" gives ".pdf.plist" instead of a file without a name.
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return ns::FileManager::stringByAppendingPathComponent(folder, name + ".plist");
}

// Returns null when the archive cannot be read, which sends withDocumentFilePathPassword on to
// create a new document.
std::shared_ptr<ReaderDocument> ReaderDocument::unarchiveFromFileNamePassword(const std::string& filePath,
                                                                              const std::string& password) {
    std::string path = archiveFilePath(ns::FileManager::lastPathComponent(filePath));
    auto doc = std::make_shared<ReaderDocument>();
    if (!ns::KeyedUnarchiver::unarchiveObjectWithFile(path, className,
                                                      [&](ns::KeyedUnarchiver& c) { doc->initWithCoder(c); }))
        return nullptr;
    // The archive carries neither of these, so they come from the present call and follow the file
    // if its folder has changed.
    doc->_filePath = filePath;
    doc->_password = password;
    return doc;
}

std::shared_ptr<ReaderDocument> ReaderDocument::withDocumentFilePathPassword(const std::string& filePath,
                                                                             const std::string& password) {
    if (auto restored = unarchiveFromFileNamePassword(filePath, password))
        return restored;
    return initWithFilePathPassword(filePath, password);
}

// Looks for the marker anywhere in the first 1024 bytes at most, so a file with some bytes ahead
// of its header still passes. A file that is empty, unreadable or not regular fails.
bool ReaderDocument::isPDF(const std::string& filePath) {
    // Only a regular file: a FIFO would hold the opening, a device give endless bytes.
    int fd = ::open(filePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    char buffer[1024];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0)
        return false;
    // "%PDF" before the first zero byte of what was read.
    size_t length = strnlen(buffer, size_t(n));
    return std::string_view(buffer, length).find("%PDF") != std::string_view::npos;
}

// Gives null when the file is no PDF. A PDF that does not open, for instance with a wrong
// password, still yields a document, but one without a page count.
std::shared_ptr<ReaderDocument> ReaderDocument::initWithFilePathPassword(const std::string& filePath,
                                                                         const std::string& password) {
    if (!isPDF(filePath))
        return nullptr;
    auto doc = std::make_shared<ReaderDocument>();
    doc->_guid = GUID();
    doc->_password = password;
    doc->_filePath = filePath;
    doc->_pageNumber = 1;
    doc->_pageCount = openedPageCount(filePath, password);
    doc->_lastOpen = ns::Date::dateWithTimeIntervalSinceReferenceDate(0);
    // Needs _filePath, set above. Archiving comes last so that the saved state is complete and the
    // next opening finds the same identifier.
    doc->readFileAttributes();
    doc->archiveDocumentProperties();
    return doc;
}

// Worked out on first use and then kept; archiveDocumentProperties depends on it for the archive's
// name.
const std::string& ReaderDocument::fileName() {
    if (!_fileName)
        _fileName = ns::FileManager::lastPathComponent(_filePath);
    return *_fileName;
}

const std::string& ReaderDocument::fileURL() {
    if (!_fileURL)
        _fileURL = "file://" + _filePath;
    return *_fileURL;
}

// Keeps the present identifier when there is no media object or it has no entity identifier.
void ReaderDocument::refreshGUID() {
    if (_myMedia)
        if (auto id = _myMedia->entityID())
            _guid = *id;
}

bool ReaderDocument::archiveDocumentProperties() {
    std::string path = archiveFilePath(fileName());
    return ns::KeyedArchiver::archiveRootObjectToFile(
        className, [this](ns::KeyedArchiver& c) { encodeWithCoder(c); }, path);
}

// Clears both values first, so a file that has vanished leaves them empty and not stale.
void ReaderDocument::readFileAttributes() {
    auto attributes = ns::FileManager::defaultManager().attributesOfItemAtPath(_filePath);
    _fileDate.reset();
    _fileSize.reset();
    if (!attributes)
        return;
    if (auto it = attributes->find(ns::FileModificationDate); it != attributes->end() && it->second.isDate())
        _fileDate = it->second.asDate();
    if (auto it = attributes->find(ns::FileSize); it != attributes->end())
        _fileSize = uint64_t(it->second.asInt64());
}

void ReaderDocument::updateDocumentProperties() {
    // A failed opening leaves the earlier count in place, and the clamp below then works with that
    // count.
    if (auto count = openedPageCount(_filePath, _password))
        _pageCount = count;
    readFileAttributes();
    clampToPageCount();
}

void ReaderDocument::clampToPageCount() {
    // An unknown count is taken as 0: the page falls back to 1 and every bookmark is dropped. With
    // 10 pages, page 12 becomes 1 and a bookmark on 11 goes.
    long count = _pageCount.value_or(0);
    if (_pageNumber < 1 || _pageNumber > std::max(1L, count))
        _pageNumber = 1;
    for (auto page : _bookmarks.indexes())
        if (page < 1 || int64_t(page) > count)
            _bookmarks.removeIndex(page);
}

// Empty optionals write no key, which initWithCoder reads back as absent. The key strings must
// match the ones used there.
void ReaderDocument::encodeWithCoder(ns::KeyedArchiver& c) const {
    c.encodeStringForKey(_guid, "FileGUID");
    if (_fileDate)
        c.encodeDateForKey(*_fileDate, "FileDate");
    if (_pageCount)
        c.encodeIntegerNumberForKey(*_pageCount, "PageCount");
    c.encodeIntegerNumberForKey(_pageNumber, "PageNumber");
    c.encodeIndexSetForKey(_bookmarks, "Bookmarks");
    if (_fileSize)
        c.encodeUnsignedNumberForKey(*_fileSize, "FileSize");
    c.encodeDateForKey(_lastOpen, "LastOpen");
}

void ReaderDocument::initWithCoder(const ns::KeyedUnarchiver& c) {
    // Lets an absent value through but throws on a negative one or one above 1000000. Zero passes;
    // clampToPageCount later turns page 0 into 1.
    auto inRange = [](std::optional<int64_t> v) {
        if (v && (*v < 0 || *v > largestPageNumber))
            throw ns::ArchiveError("a page number out of range");
        return v;
    };
    _guid = c.decodeStringForKey("FileGUID").value_or("");
    _fileDate = c.decodeDateForKey("FileDate");
    if (auto count = inRange(c.decodeIntegerNumberForKey("PageCount")))
        _pageCount = long(*count);
    _pageNumber = long(inRange(c.decodeIntegerNumberForKey("PageNumber")).value_or(1));
    _bookmarks = c.decodeIndexSetForKey("Bookmarks").value_or(ns::IndexSet());
    _fileSize = c.decodeUnsignedNumberForKey("FileSize");
    _lastOpen = c.decodeDateForKey("LastOpen").value_or(ns::Date::dateWithTimeIntervalSinceReferenceDate(0));
    // An archive without an identifier gets a new one, so a decoded document does not stay
    // without.
    if (_guid.empty())
        _guid = GUID();
}
