/*
 * Wraps std::filesystem in calls that return a success flag or an optional and, when the caller
 * passes an error pointer, fill in an Error through report(). The non-throwing overloads are used,
 * so each failure arrives as an error_code. The standard folders come from Sandbox, and the two
 * path helpers at the end work on text alone without touching the disk.
 */
#include "foundation/FileManager.h"

#include "foundation/Sandbox.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace ns {

namespace {

// Does nothing when the caller passed no error pointer. The code is the system's own number, so a
// missing item gives 2 (ENOENT), and the path is kept both in the message and under its own key.
void report(std::shared_ptr<Error>* error, const std::error_code& code, const std::string& path) {
    if (error)
        *error = Error::errorWithDomainCodeUserInfo(
            "NSCocoaErrorDomain", code.value(),
            {{LocalizedDescriptionKey, code.message() + ": " + path}, {"NSFilePath", path}});
}

double secondsSince1970(fs::file_time_type t) {
    // The file clock's epoch is left open by the standard, so the time is moved to the system
    // clock, which counts from 1970, before it is read as seconds.
    auto system = std::chrono::file_clock::to_sys(t);
    return std::chrono::duration<double>(system.time_since_epoch()).count();
}

} // namespace

std::vector<std::string> SearchPathForDirectoriesInDomains(SearchPathDirectory directory,
                                                           SearchPathDomainMask, bool expandTilde) {
    std::string path;
    switch (directory) {
    case DocumentDirectory:
        path = Sandbox::documentsPath();
        break;
    case LibraryDirectory:
        path = Sandbox::libraryPath();
        break;
    case ApplicationSupportDirectory:
        path = Sandbox::applicationSupportPath();
        break;
    case CachesDirectory:
        path = Sandbox::cachesPath();
        break;
    }
    if (!expandTilde) {
        std::string home = Sandbox::home();
        // Only a leading home folder is shortened: with home "/h", "/h/Documents" becomes
        // "~/Documents", and a path elsewhere stays whole.
        if (path.rfind(home, 0) == 0)
            path = "~" + path.substr(home.size());
    }
    // Holds exactly one path, which lets URLForDirectoryInDomainAppropriateForURLCreateError take
    // front() without a check.
    return {path};
}

FileManager& FileManager::defaultManager() {
    static FileManager manager;
    return manager;
}

bool FileManager::fileExistsAtPath(const std::string& path) const {
    std::error_code ignored;
    return !path.empty() && fs::exists(path, ignored);
}

bool FileManager::fileExistsAtPathIsDirectory(const std::string& path, bool* isDirectory) const {
    std::error_code ignored;
    // Follows links, so a link to a folder counts as a folder and a link whose target is gone
    // counts as missing.
    auto status = fs::status(path, ignored);
    bool exists = !path.empty() && fs::exists(status);
    // Written for a missing path too, as false, so the caller need not set it beforehand.
    if (isDirectory)
        *isDirectory = exists && fs::is_directory(status);
    return exists;
}

bool FileManager::createDirectoryAtPathWithIntermediateDirectories(const std::string& path,
                                                                   bool intermediates,
                                                                   std::shared_ptr<Error>* error) const {
    std::error_code code;
    if (intermediates) {
        fs::create_directories(path, code);
        // create_directories returns false without an error when the folder is already there, so
        // its return value cannot tell success; the path is looked at instead.
        if (!code && fs::is_directory(path, code))
            return true;
    } else if (fs::create_directory(path, code)) {
        return true;
    }
    // No error code here means that something already has this path. Without intermediates even an
    // existing folder is such a failure, while with them it counts as success.
    if (!code)
        code = std::make_error_code(std::errc::file_exists);
    report(error, code, path);
    return false;
}

bool FileManager::removeItemAtPath(const std::string& path, std::shared_ptr<Error>* error) const {
    std::error_code code;
    // symlink_status looks at the link itself, so a link whose target is gone can still be
    // removed. remove_all below deletes folders with their contents but does not follow links.
    if (!fs::exists(fs::symlink_status(path, code))) {
        report(error, std::make_error_code(std::errc::no_such_file_or_directory), path);
        return false;
    }
    fs::remove_all(path, code);
    if (code) {
        report(error, code, path);
        return false;
    }
    return true;
}

bool FileManager::copyItemAtPathToPath(const std::string& from, const std::string& to,
                                       std::shared_ptr<Error>* error) const {
    std::error_code code;
    // An existing target is refused up front; otherwise copying a folder onto an existing one
    // would merge the two.
    if (fs::exists(to, code)) {
        report(error, std::make_error_code(std::errc::file_exists), to);
        return false;
    }
    fs::copy(from, to, fs::copy_options::recursive, code);
    if (code) {
        report(error, code, from);
        return false;
    }
    return true;
}

bool FileManager::moveItemAtPathToPath(const std::string& from, const std::string& to,
                                       std::shared_ptr<Error>* error) const {
    std::error_code code;
    // Needed because rename would silently replace an existing file. A move to another file system
    // is not turned into a copy: rename fails and its error is reported.
    if (fs::exists(to, code)) {
        report(error, std::make_error_code(std::errc::file_exists), to);
        return false;
    }
    fs::rename(from, to, code);
    if (code) {
        report(error, code, from);
        return false;
    }
    return true;
}

std::optional<std::vector<std::string>>
FileManager::contentsOfDirectoryAtPath(const std::string& path, std::shared_ptr<Error>* error) const {
    std::error_code code;
    fs::directory_iterator it(path, code);
    if (code) {
        report(error, code, path);
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(code)) {
        if (code)
            break;
        names.push_back(it->path().filename().string());
    }
    // The iteration order is unspecified, so sorting makes the result repeatable. It compares
    // bytes, which puts "B" before "a".
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<Dictionary> FileManager::attributesOfItemAtPath(const std::string& path,
                                                              std::shared_ptr<Error>* error) const {
    std::error_code code;
    auto status = fs::status(path, code);
    if (code || !fs::exists(status)) {
        // A missing item may come as a status without an error code, so one is supplied for the
        // report.
        report(error, code ? code : std::make_error_code(std::errc::no_such_file_or_directory), path);
        return std::nullopt;
    }
    Dictionary attributes;
    bool directory = fs::is_directory(status);
    attributes[FileType] = directory ? FileTypeDirectory : FileTypeRegular;
    // file_size gives an error for a folder, so folders get 0 without asking.
    uintmax_t size = directory ? 0 : fs::file_size(path, code);
    // From here on failures no longer fail the call: an unreadable size becomes 0, and an
    // unreadable modification time leaves its key out.
    attributes[FileSize] = static_cast<int64_t>(code ? 0 : size);
    auto modified = fs::last_write_time(path, code);
    if (!code)
        attributes[FileModificationDate] = Date::dateWithTimeIntervalSince1970(secondsSince1970(modified));
    return attributes;
}

std::optional<std::string> FileManager::URLForDirectoryInDomainAppropriateForURLCreateError(
    SearchPathDirectory directory, SearchPathDomainMask domain, const std::string&, bool create,
    std::shared_ptr<Error>* error) const {
    // The sandbox makes its folders as they are asked for; without create a
    // missing one is still reported as missing.
    std::string home = Sandbox::home();
    std::string relative;
    switch (directory) {
    case DocumentDirectory:
        relative = "/Documents";
        break;
    case LibraryDirectory:
        relative = "/Library";
        break;
    case ApplicationSupportDirectory:
        relative = "/Library/Application Support";
        break;
    case CachesDirectory:
        relative = "/Library/Caches";
        break;
    }
    std::string path = home + relative;
    // The path is put together by hand so that this check comes before
    // SearchPathForDirectoriesInDomains, which would make the folder and hide that it was missing.
    // The relative paths above must therefore match the ones Sandbox uses.
    if (!create && !fileExistsAtPath(path)) {
        report(error, std::make_error_code(std::errc::no_such_file_or_directory), path);
        return std::nullopt;
    }
    return SearchPathForDirectoriesInDomains(directory, domain, true).front();
}

// Joins with a single slash whatever the two sides bring: "/a//" and "/b" give "/a/b". If one side
// is empty, the other comes back unchanged.
std::string FileManager::stringByAppendingPathComponent(const std::string& path,
                                                        const std::string& component) {
    if (path.empty())
        return component;
    if (component.empty())
        return path;
    std::string base = path;
    // Stopping at one character keeps the root, which the return below joins without a second
    // slash: "/" and "b" give "/b".
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    size_t skip = 0;
    while (skip < component.size() && component[skip] == '/')
        ++skip;
    return base == "/" ? base + component.substr(skip) : base + "/" + component.substr(skip);
}

std::string FileManager::lastPathComponent(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    auto slash = p.rfind('/');
    // Trailing slashes are already gone, so "/a/b/" gives "b". The root stays "/" instead of
    // becoming empty, and a name without a slash is returned whole.
    if (slash == std::string::npos || p == "/")
        return p;
    return p.substr(slash + 1);
}

} // namespace ns
