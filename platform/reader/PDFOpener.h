#pragma once
// Opens a document file for the reader: an encrypted file is tried with the empty password
// first, then with the given one when that is not empty.

#include "pdf/Document.h"

#include <memory>
#include <string>

namespace reader {

std::shared_ptr<pdf::Document> openPDFDocument(const std::string& filePath, const std::string& password);

} // namespace reader
