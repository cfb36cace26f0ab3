/*
 * Opens documents, plain or encrypted, and keeps the last one opened in a slot of its own for each
 * thread. A request is answered from the slot while path, password, device, inode, size and
 * modification time all match a fresh stat. Otherwise the slot is emptied, and filled again when
 * the opening succeeds.
 */
#include "reader/PDFOpener.h"

#include <sys/stat.h>

namespace reader {

std::shared_ptr<pdf::Document> openPDFDocument(const std::string& filePath, const std::string& password) {
    auto doc = pdf::Document::open(filePath);
    if (!doc && !password.empty())
        doc = pdf::Document::open(filePath, password);
    return doc;
}

namespace {

struct KeptDocument {
    std::string path, password;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    std::shared_ptr<pdf::Document> document;
};

KeptDocument& kept() {
    thread_local KeptDocument document;
    return document;
}

} // namespace

std::shared_ptr<pdf::Document> sharedPDFDocument(const std::string& filePath, const std::string& password) {
    KeptDocument& k = kept();
    struct stat info {};
    if (::stat(filePath.c_str(), &info) != 0) {
        k = {};
        return nullptr;
    }
    // A file replaced or rewritten since it was opened is opened again.
    if (k.document && k.path == filePath && k.password == password && k.device == info.st_dev &&
        k.inode == info.st_ino && k.size == info.st_size && k.modified.tv_sec == info.st_mtim.tv_sec &&
        k.modified.tv_nsec == info.st_mtim.tv_nsec)
        return k.document;
    // Emptied before the opening, so that the slot's old document is not held beside the new one
    // and a failed opening is tried again on the next call.
    k = {};
    auto doc = openPDFDocument(filePath, password);
    if (doc)
        k = {filePath, password, info.st_dev, info.st_ino, info.st_size, info.st_mtim, doc};
    return doc;
}

void releaseSharedPDFDocument() {
    kept() = {};
}

} // namespace reader
