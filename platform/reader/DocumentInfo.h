#pragma once
// What the component's pieces need of the document the application shows.

#include <string>

namespace reader {

class DocumentInfo {
public:
    virtual ~DocumentInfo() = default;
    // Full path of the file, its password (empty: none), and the identifier that keys its thumbnails.
    virtual std::string documentFilePath() const = 0;
    virtual std::string documentPassword() const = 0;
    virtual std::string documentGUID() const = 0;
    // Number of pages (0 when unknown) and the page shown, from 1.
    virtual long documentPageCount() const = 0;
    virtual long documentPageNumber() const = 0;
};

} // namespace reader
