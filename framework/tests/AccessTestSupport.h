#pragma once
// The framework's screens in a key window on a test clock, with Miradune's
// bundle (layouts, texts, pictures), a fresh home and a key folder of the
// test's own for the keychain, driven through the automation runner.

#include "ScreenDriver.h"

#include "foundation/Bundle.h"
#include "foundation/RunLoop.h"
#include "foundation/TestHome.h"
#include "security/Keychain.h"
#include "ui/ViewController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The fresh home, made before the screens' driver and removed after it.
struct ScreenTestHome {
    ns::TestHome home;
};

class ScreenTest : public ::testing::Test, protected ScreenTestHome, protected ScreenDriver {
protected:
    ScreenTest() {
        ns::Bundle::setMainBundlePath(MIRADUNE_BUNDLE_DIR);
        sec::setKeyDirectory(keys());
    }
    ~ScreenTest() override {
        std::error_code ec;
        std::filesystem::remove_all(keys(), ec);
    }

    std::string keys() const { return home.path() + "-keys"; }
    // A key window whose root is the screen (a bare root view controller when none).
    void showRoot(const std::shared_ptr<ui::ViewController>& root) {
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        settle();
    }
    // Every file under the folder, read whole.
    static std::string allBytesUnder(const std::string& folder) {
        std::string all;
        for (auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                all += std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        return all;
    }
};
