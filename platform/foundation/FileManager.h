#pragma once

#include "foundation/Error.h"
#include "foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ns {

enum SearchPathDirectory : int {
    DocumentDirectory,
    LibraryDirectory,
    ApplicationSupportDirectory,
    CachesDirectory,
};

enum SearchPathDomainMask : unsigned { UserDomainMask = 1 };

// The application's folder of that kind (in the sandbox): one path; with
// expandTilde false it starts with "~" standing for the home.
std::vector<std::string> SearchPathForDirectoriesInDomains(SearchPathDirectory directory,
                                                           SearchPathDomainMask domains, bool expandTilde);

// Attribute keys of attributesOfItemAtPath.
inline const std::string FileSize = "NSFileSize";                         // integer
inline const std::string FileModificationDate = "NSFileModificationDate"; // date
inline const std::string FileType = "NSFileType";                         // text below
inline const std::string FileTypeRegular = "NSFileTypeRegular";
inline const std::string FileTypeDirectory = "NSFileTypeDirectory";

// File system operations. Failures answer false or nothing and, when an
// error pointer is given, an error of domain "NSCocoaErrorDomain" with the
// system's description.
class FileManager {
public:
    static FileManager& defaultManager();

    bool fileExistsAtPath(const std::string& path) const;
    bool fileExistsAtPathIsDirectory(const std::string& path, bool* isDirectory) const;
    bool createDirectoryAtPathWithIntermediateDirectories(const std::string& path, bool intermediates,
                                                          std::shared_ptr<Error>* error = nullptr) const;
    // Files and whole folders.
    bool removeItemAtPath(const std::string& path, std::shared_ptr<Error>* error = nullptr) const;
    bool copyItemAtPathToPath(const std::string& from, const std::string& to,
                              std::shared_ptr<Error>* error = nullptr) const;
    bool moveItemAtPathToPath(const std::string& from, const std::string& to,
                              std::shared_ptr<Error>* error = nullptr) const;
    // Names of the entries, sorted.
    std::optional<std::vector<std::string>>
    contentsOfDirectoryAtPath(const std::string& path, std::shared_ptr<Error>* error = nullptr) const;
    // FileSize, FileModificationDate and FileType.
    std::optional<ns::Dictionary> attributesOfItemAtPath(const std::string& path,
                                                         std::shared_ptr<Error>* error = nullptr) const;
    // The folder of that kind, created when create is true and it is missing.
    std::optional<std::string> URLForDirectoryInDomainAppropriateForURLCreateError(
        SearchPathDirectory directory, SearchPathDomainMask domain, const std::string& appropriateFor,
        bool create, std::shared_ptr<Error>* error = nullptr) const;

    static std::string stringByAppendingPathComponent(const std::string& path, const std::string& component);
    static std::string lastPathComponent(const std::string& path);
};

} // namespace ns
