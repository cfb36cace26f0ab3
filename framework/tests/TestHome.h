#pragma once

#include "foundation/Bundle.h"
#include "foundation/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh application home and main bundle for one test, removed afterwards.
// The bundle holds the application's data model files; a test can add files
// before the store is first used. Make it before anything opens the store.
class TestHome {
public:
    TestHome() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "home-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "cannot make a temporary folder";
        root_ = pattern;
        fs::create_directories(home());
        fs::create_directories(bundle());
        for (const auto& entry : fs::directory_iterator(APP_BUNDLE_DIR)) {
            std::string name = entry.path().filename().string();
            if (name.ends_with(".datamodel.json"))
                fs::copy_file(entry.path(), bundle() + "/" + name);
        }
        ns::Sandbox::setHome(home());
        ns::Bundle::setMainBundlePath(bundle());
    }
    ~TestHome() {
        std::error_code ec;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(root_, ec);
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    std::string home() const { return root_ + "/home"; }
    std::string bundle() const { return root_ + "/bundle"; }
    std::string documents() const { return home() + "/Documents"; }
    std::string storePath() const { return documents() + "/MyDatabase.sqlite"; }

    void addBundleFile(const std::string& name, const std::string& contents) const {
        std::ofstream(bundle() + "/" + name, std::ios::binary) << contents;
    }
    void writeFile(const std::string& path, const std::string& contents) const {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }

private:
    std::string root_;
};
