// The home screen's ways to the news list and to a packaged document.
#include "MiraduneScreenFixture.h"

#include "MyHome2ViewController.h"
#include "MyNewsListViewController.h"
#include "foundation/Bundle.h"
#include "pdfkit/ReaderViewController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

class HomeNews : public MiraduneScreenFixture {};

} // namespace

TEST_F(HomeNews, TheNewsControlPushesTheNewsList) {
    auto home = std::make_shared<MyHome2ViewController>();
    show(home);
    // The sync stays open until the test calls finish(), so the home screen is past its first sync
    // before the control is tapped.
    adapter->finish();
    settle();
    EXPECT_TRUE(shows("button \"NEWS\""));
    ASSERT_TRUE(run("tap NEWS"));
    EXPECT_TRUE(std::dynamic_pointer_cast<MyNewsListViewController>(navigation->topViewController()));
    EXPECT_TRUE(navigation->lastTransitionAnimated());
    EXPECT_TRUE(shows("title \"NEWS\""));
}

TEST_F(HomeNews, APackagedDocumentOpensInTheReaderAndAMissingOneOpensNothing) {
    auto home = std::make_shared<MyHome2ViewController>();
    show(home);
    adapter->finish();
    settle();
    // The unknown name goes first, so the reader found later can only come from the second call.
    home->openPdfAtPath("no-such-document");
    settle();
    EXPECT_FALSE(navigation->presentedViewController());

    // A bundle of its own that packages the document.
    auto bundle = std::filesystem::temp_directory_path() / ("home-news-bundle-" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart. An existing folder is accepted and a leftover copy
    // overwritten, so a rerun in the same place works.
    std::filesystem::create_directories(bundle);
    std::filesystem::copy_file(PROJECT_SOURCE_DIR "/apps/comparison/sample-data/files/media/leaflet.pdf",
                               bundle / "guida.pdf", std::filesystem::copy_options::overwrite_existing);
    ns::Bundle::setMainBundlePath(bundle.string());
    // The name goes in without its extension: "guida" finds guida.pdf in the bundle set just
    // above.
    home->openPdfAtPath("guida");
    settle();
    // The bundle path outlives this test, so it is put back before the first ASSERT that could
    // return early.
    ns::Bundle::setMainBundlePath(MIRADUNE_BUNDLE_DIR);
    std::filesystem::remove_all(bundle);
    auto reader = std::dynamic_pointer_cast<pdfkit::ReaderViewController>(navigation->presentedViewController());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->documentIdentifier(), "guida");
    EXPECT_TRUE(shows("page 1 of 2"));
}
