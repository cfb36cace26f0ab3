/*
 * Works out the home folder afresh on each call and derives the sub-folders from it, creating each
 * folder as its path is asked for. Nothing is cached except the path given to setHome, which a
 * mutex guards, so a new home or a changed environment counts from the next call on.
 */
#include "foundation/Sandbox.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

namespace ns {

namespace {

std::mutex& homeMutex() {
    static std::mutex m;
    return m;
}

std::optional<std::string>& explicitHome() {
    static std::optional<std::string> home;
    return home;
}

// Errors are dropped and the path is returned regardless, so a folder that could not be made shows
// only when it is used.
std::string ensure(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}

} // namespace

std::string Sandbox::programName() {
    // Linux keeps at most 15 bytes of the name here. The name is part of the default home path, so
    // reading it from elsewhere could move that folder.
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    if (name.empty()) {
        std::error_code ignored;
        name = std::filesystem::read_symlink("/proc/self/exe", ignored).filename().string();
    }
    return name.empty() ? "app" : name;
}

void Sandbox::setHome(const std::string& path) {
    std::lock_guard<std::mutex> lock(homeMutex());
    explicitHome() = path;
}

std::string Sandbox::home() {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(homeMutex());
        if (explicitHome())
            path = *explicitHome();
    }
    // An empty path given to setHome counts as none, as do empty environment variables.
    if (path.empty()) {
        if (const char* app = std::getenv("APP_HOME"); app && *app) {
            path = app;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            path = std::string(xdg) + "/" + programName();
        } else {
            const char* user = std::getenv("HOME");
            path = std::string(user && *user ? user : "/tmp") + "/.local/share/" + programName();
        }
    }
    // Sub-folder names are appended with their own slash: "/data/app//" becomes "/data/app", while
    // "/" alone stays.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return ensure(path);
}

std::string Sandbox::documentsPath() {
    return ensure(home() + "/Documents");
}
std::string Sandbox::libraryPath() {
    return ensure(home() + "/Library");
}
std::string Sandbox::applicationSupportPath() {
    return ensure(home() + "/Library/Application Support");
}
std::string Sandbox::preferencesPath() {
    return ensure(home() + "/Library/Preferences");
}
std::string Sandbox::cachesPath() {
    return ensure(home() + "/Library/Caches");
}
std::string Sandbox::temporaryDirectory() {
    return ensure(home() + "/tmp") + "/";
}

} // namespace ns
