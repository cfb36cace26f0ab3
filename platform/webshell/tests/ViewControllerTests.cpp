/*
 * Runs ViewController and AppDelegate on real files in a temporary bundle. Plug-ins registered
 * under three names write their creation and initialisation into one shared log, so a single
 * comparison shows which ran, how often and in what order. The web view records the paths it is
 * given, so URL() tells which page was loaded, or that none was. A test writes config.xml first
 * and then loads a controller, since a controller loads its view once.
 */
#include "foundation/Log.h"
#include "webshell/AppDelegate.h"
#include "webshell/Plugin.h"
#include "webshell/ScrollView.h"
#include "webshell/ViewController.h"
#include "webshell/WebView.h"

#include "TempBundle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using webshell::ViewController;
using Behavior = webshell::ScrollViewContentInsetAdjustmentBehavior;

namespace {

using EventLog = std::vector<std::string>;

// Notes in the log what the shell had done when it called the hook.
class RecordingPlugin : public webshell::Plugin {
public:
    RecordingPlugin(std::string name, std::shared_ptr<EventLog> log)
        : _name(std::move(name)), _log(std::move(log)) {}

    // The entry stays a plain "First initialised" when the web view is set, has no page yet and
    // its scroll view has the default settings. Any departure adds words, so tests that compare
    // the log with the plain text check these conditions too.
    void pluginInitialize() override {
        auto webView = this->webView();
        std::string event = _name + " initialised";
        if (!webView) {
            event += " without a web view";
        } else {
            auto scrollView = webView->scrollView();
            if (!webView->URL().empty()) {
                event += " after the page loaded";
            }
            if (!scrollView->isScrollEnabled() ||
                scrollView->contentInsetAdjustmentBehavior() != Behavior::Automatic) {
                event += " with changed scroll view";
            }
        }
        _log->push_back(event);
    }

private:
    std::string _name;
    // Shared with the fixture and the other plug-ins, so their entries form one sequence.
    std::shared_ptr<EventLog> _log;
};

// Sets up two pages and three plug-in classes but no config.xml, which is left to the tests. Its
// bundle and log are new for every test.
class ViewControllerTest : public testing::Test {
protected:
    void SetUp() override {
        bundle.write("www/index.html", "<html><body>start</body></html>");
        bundle.write("www/slides/one.html", "<html><body>one</body></html>");
        for (const char* name : {"First", "Second", "Lazy"}) {
            // The factory holds a pointer to the fixture and reads its log when called, so a
            // controller must not create plug-ins after the fixture is gone. The name points to a
            // string literal and outlives the loop.
            registry.registerClass(name, [this, name] {
                log->push_back(std::string(name) + " created");
                return std::make_shared<RecordingPlugin>(name, log);
            });
        }
    }

    // Reads the bundle as it stands at the call, so the configuration has to be written before.
    std::shared_ptr<ViewController> loadedController() {
        auto controller = std::make_shared<ViewController>(bundle.path(), registry);
        controller->loadViewIfNeeded();
        return controller;
    }

    // The controller hands out canonical paths. Where the temporary folder is reached through a
    // link, the plain bundle path would not compare equal to them.
    fs::path www() const { return fs::canonical(bundle.path() / "www"); }

    TempBundle bundle;
    webshell::PluginRegistry registry;
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
};

} // namespace

TEST_F(ViewControllerTest, InitialisesStartupPluginsOnceWithTheWebViewBeforeLoadingTheStartPage) {
    bundle.writeConfig("index.html", "  <plugin class=\"Second\" startup=\"true\"/>\n"
                                     "  <plugin class=\"Lazy\"/>\n"
                                     "  <plugin class=\"First\" startup=\"true\"/>\n");
    auto controller = std::make_shared<ViewController>(bundle.path(), registry);
    EXPECT_FALSE(controller->webView()) << "nothing happens before the view loads";
    controller->loadViewIfNeeded();
    // Repeated on purpose: a second load would add four more entries to the log.
    controller->loadViewIfNeeded();

    // Second comes before First as in the file, which differs from both alphabetical and
    // registration order. Lazy has no startup attribute and is not even created.
    EXPECT_EQ(*log, (EventLog{"Second created", "Second initialised", "First created", "First initialised"}));
    ASSERT_TRUE(controller->webView());
    ASSERT_EQ(controller->pluginObjects().size(), 2u);
    for (const auto& plugin : controller->pluginObjects()) {
        // The plug-ins must hold the controller's own web view, not just one like it.
        EXPECT_EQ(plugin->webView(), controller->webView());
    }
    EXPECT_EQ(controller->webView()->URL(), www() / "index.html");
    EXPECT_EQ(controller->webView()->readAccessURL(), www());
    EXPECT_EQ(controller->loadError(), "");
}

// An unknown class costs one log line and is no load error: the plug-in after it still runs and
// the page still loads.
TEST_F(ViewControllerTest, SkipsAnUnknownPluginClassWithALogLine) {
    bundle.writeConfig("index.html", "  <plugin class=\"Missing\" startup=\"true\"/>\n"
                                     "  <plugin class=\"First\" startup=\"true\"/>\n");
    // Has to exist before the load, because the line is logged during it.
    ns::LogCapture logged(true);
    auto controller = loadedController();

    EXPECT_EQ(logged.lines(), std::vector<std::string>{
                                  "Unknown plug-in class \"Missing\" in the shell configuration; skipped"});
    EXPECT_EQ(*log, (EventLog{"First created", "First initialised"}));
    EXPECT_EQ(controller->pluginObjects().size(), 1u);
    EXPECT_EQ(controller->webView()->URL(), www() / "index.html");
}

// With no plug-in to change the scroll view, its settings are those it was created with, apart
// from the safe area that the controller sets.
TEST_F(ViewControllerTest, WithoutStartupPluginsTheWebViewKeepsThePlatformDefaults) {
    bundle.writeConfig("index.html", "  <plugin class=\"First\" startup=\"false\"/>\n");
    auto controller = loadedController();

    EXPECT_TRUE(log->empty());
    auto scrollView = controller->webView()->scrollView();
    EXPECT_TRUE(scrollView->isScrollEnabled());
    EXPECT_EQ(scrollView->contentInsetAdjustmentBehavior(), Behavior::Automatic);
    // The controller's top inset of 20, added because the behaviour is Automatic.
    EXPECT_EQ(scrollView->adjustedContentInset().top, 20) << "room for the status bar";
    EXPECT_EQ(controller->webView()->URL(), www() / "index.html");
}

TEST_F(ViewControllerTest, LoadsStartPagesThatStayInsideWww) {
    for (const char* startPage : {"index.html", "./index.html", "slides/one.html", "slides/../index.html"}) {
        SCOPED_TRACE(startPage);
        // Overwrites the configuration of the round before; a new controller then reads it.
        bundle.writeConfig(startPage);
        auto controller = loadedController();
        EXPECT_EQ(controller->loadError(), "");
        // Resolves the expected path too, so "slides/../index.html" is compared as index.html.
        EXPECT_EQ(controller->webView()->URL(), fs::weakly_canonical(www() / startPage));
    }
}

// Covers both refusals, a page that leads out of www/ and one that is no regular file, and shows
// that the web view stays without a page while the plug-ins have already run.
TEST_F(ViewControllerTest, RefusesAStartPageThatIsMissingOrOutsideWww) {
    bundle.write("secret.html", "<html>not part of the presentation</html>");
    // The link lies inside www/ but its target does not. Resolving the link before the comparison
    // is what refuses it.
    fs::create_symlink(bundle.path() / "secret.html", bundle.path() / "www/link.html");
    struct Case {
        std::string startPage;
        std::string error;
    };
    // "slides" exists but is a folder, so it counts as not found. "www-other" begins with the same
    // letters as "www" and would pass a comparison by characters. The absolute path names a real
    // page inside www/ and is refused for being absolute.
    const Case cases[] = {
        {"missing.html", "The start page \"missing.html\" was not found in www/"},
        {"slides", "The start page \"slides\" was not found in www/"},
        {"../secret.html", "The start page \"../secret.html\" is outside www/"},
        {"../www-other/index.html", "The start page \"../www-other/index.html\" is outside www/"},
        {"../../../../../../etc/hostname",
         "The start page \"../../../../../../etc/hostname\" is outside www/"},
        {"/etc/hostname", "The start page \"/etc/hostname\" is outside www/"},
        {(bundle.path() / "www/index.html").string(),
         "The start page \"" + (bundle.path() / "www/index.html").string() + "\" is outside www/"},
        {"link.html", "The start page \"link.html\" is outside www/"},
    };
    // The neighbour's page really exists, so its refusal comes from its place.
    bundle.write("www-other/index.html", "<html>a neighbour</html>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startPage);
        bundle.writeConfig(c.startPage, "  <plugin class=\"First\" startup=\"true\"/>\n");
        // The log outlives the round, so entries of the previous controller must go first.
        log->clear();
        ns::LogCapture logged(true);
        auto controller = loadedController();
        // Comparing the whole list also shows that the failure is logged once.
        EXPECT_EQ(logged.lines(), std::vector<std::string>{c.error});
        EXPECT_EQ(controller->loadError(), c.error);
        EXPECT_TRUE(controller->webView()->URL().empty());
        EXPECT_EQ(*log, (EventLog{"First created", "First initialised"})) << "plug-ins come before the page";
    }
}

// The two failures differ in what they leave behind: without the configuration there is no web
// view, while a missing www/ is noticed after the web view has been created.
TEST_F(ViewControllerTest, ABundleWithoutItsConfigurationOrWwwDoesNotStart) {
    ns::LogCapture logged(true);
    auto controller = loadedController();
    EXPECT_EQ(controller->loadError(),
              "Cannot load the shell configuration: cannot read " + (bundle.path() / "config.xml").string());
    EXPECT_FALSE(controller->webView());

    // From here the configuration can be read, so the load gets as far as the start page.
    fs::remove_all(bundle.path() / "www");
    bundle.writeConfig("index.html");
    controller = loadedController();
    EXPECT_EQ(controller->loadError(), "The bundle has no www/ folder: " + (bundle.path() / "www").string());
    EXPECT_TRUE(controller->webView()->URL().empty());
}

// The delegate returns true for a loaded start page and false when the page is missing, as
// gone.html is here.
TEST_F(ViewControllerTest, AppDelegateLaunchesTheShellAndReportsFailure) {
    bundle.writeConfig("index.html", "  <plugin class=\"First\" startup=\"true\"/>\n");
    webshell::AppDelegate delegate(bundle.path(), registry);
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    ASSERT_TRUE(delegate.viewController());
    EXPECT_TRUE(delegate.viewController()->isViewLoaded());
    EXPECT_EQ(delegate.viewController()->webView()->URL(), www() / "index.html");
    EXPECT_EQ(*log, (EventLog{"First created", "First initialised"}));

    bundle.writeConfig("gone.html");
    webshell::AppDelegate failing(bundle.path(), registry);
    ns::LogCapture logged(true);
    EXPECT_FALSE(failing.applicationDidFinishLaunching());
}
