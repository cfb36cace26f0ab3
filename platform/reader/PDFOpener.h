#pragma once
// Opens a document file for the reader: an encrypted file is tried with the empty password
// first, then with the given one when that is not empty.

#include "pdf/Document.h"

#include <memory>
#include <string>

namespace reader {

std::shared_ptr<pdf::Document> openPDFDocument(const std::string& filePath, const std::string& password);

// The calling thread's open document of the file, opened once and kept while the same file
// (path, password, size and date) is asked for, so that a reader's pages and thumbnails share
// one opening. Each thread keeps its own, at most one: a document is used by one thread at a time.
std::shared_ptr<pdf::Document> sharedPDFDocument(const std::string& filePath, const std::string& password);
// Lets go of the calling thread's kept document.
void releaseSharedPDFDocument();

} // namespace reader
