// Each presentation application's bundle: a configuration that starts the
// DisableStatusbar plug-in, and pages whose links stay inside www/ and lead
// to files that exist.
#include "webshell/Configuration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> presentations() {
    std::vector<std::string> names;
    std::stringstream list(WEB_PRESENTATIONS);
    for (std::string name; std::getline(list, name, ',');) {
        names.push_back(name);
    }
    return names;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(PresentationBundles, StartTheDisableStatusbarPlugin) {
    ASSERT_EQ(presentations().size(), 11u);
    for (const std::string& name : presentations()) {
        SCOPED_TRACE(name);
        std::string error;
        auto configuration = webshell::Configuration::configurationWithContentsOfFile(
            fs::path(BUNDLES_DIR) / name / "config.xml", error);
        ASSERT_TRUE(configuration) << error;
        ASSERT_EQ(configuration->plugins().size(), 1u);
        EXPECT_EQ(configuration->plugins()[0].className, "DisableStatusbar");
        EXPECT_TRUE(configuration->plugins()[0].startup);
        EXPECT_EQ(configuration->startPage(), "index.html");
    }
}

TEST(PresentationBundles, LinkOnlyToTheirOwnPackagedFiles) {
    const std::regex link(R"re((?:href|src)="([^"]*)")re");
    for (const std::string& name : presentations()) {
        fs::path www = fs::canonical(fs::path(BUNDLES_DIR) / name / "www");
        int pages = 0;
        for (const auto& entry : fs::recursive_directory_iterator(www)) {
            if (entry.path().extension() != ".html") {
                continue;
            }
            ++pages;
            std::string page = contents(entry.path());
            for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it) {
                std::string target = (*it)[1];
                SCOPED_TRACE(entry.path().string() + ": " + target);
                EXPECT_EQ(target.find(':'), std::string::npos) << "a packaged page links to nothing outside";
                fs::path file = fs::weakly_canonical(entry.path().parent_path() / target);
                EXPECT_TRUE(fs::is_regular_file(file));
                EXPECT_EQ(file.string().rfind(www.string() + "/", 0), 0u);
            }
        }
        EXPECT_GE(pages, 3) << name;
    }
}
