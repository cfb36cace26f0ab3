#pragma once

#include <string>

namespace ns {

// The application's home folder and its standard sub-folders.
class Sandbox {
public:
    static void setHome(const std::string& path);
    // Set with setHome, else $APP_HOME, else $XDG_DATA_HOME/<program name>,
    // else ~/.local/share/<program name>. Created on demand.
    static std::string home();

    // Each created on demand.
    static std::string documentsPath();          // <home>/Documents
    static std::string libraryPath();            // <home>/Library
    static std::string applicationSupportPath(); // <home>/Library/Application Support
    static std::string preferencesPath();        // <home>/Library/Preferences
    static std::string cachesPath();             // <home>/Library/Caches
    static std::string temporaryDirectory();     // <home>/tmp/

    // The running program's file name.
    static std::string programName();
};

} // namespace ns
