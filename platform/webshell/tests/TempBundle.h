#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// A fresh application bundle folder under the temporary folder, removed at
// the end of the test.
class TempBundle {
public:
    TempBundle() {
        std::string pattern = (std::filesystem::temp_directory_path() / "webshell-bundle-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        _path = pattern;
    }
    ~TempBundle() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempBundle(const TempBundle&) = delete;
    TempBundle& operator=(const TempBundle&) = delete;

    const std::filesystem::path& path() const { return _path; }

    // Writes a file below the bundle, creating its folders.
    std::filesystem::path write(const std::filesystem::path& relative, const std::string& contents) const {
        std::filesystem::path file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

    // A configuration with the start page and the plug-in elements given.
    void writeConfig(const std::string& startPage, const std::string& pluginElements = "") const {
        write("config.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<webshell>\n  <start-page src=\"" +
                                startPage + "\"/>\n" + pluginElements + "</webshell>\n");
    }

private:
    std::filesystem::path _path;
};
