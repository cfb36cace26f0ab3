/*
 * Points ns::Sandbox and the standard user defaults at a unique temporary folder for as long as
 * the object lives.
 */
#pragma once

#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh home folder for one test, removed afterwards.
class TemporaryHome {
public:
    TemporaryHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "foundation-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so the pattern must be a
        // modifiable string.
        path_ = ::mkdtemp(pattern.data());
        ns::Sandbox::setHome(path_);
        // Comes after setHome, so that defaults held from an earlier home are not carried into
        // this one.
        ns::UserDefaults::resetStandardUserDefaults();
    }
    ~TemporaryHome() {
        ns::UserDefaults::resetStandardUserDefaults();
        // Passing an error code keeps remove_all from throwing file system errors out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
