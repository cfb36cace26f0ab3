/*
 * Loads the shell's view in a fixed order: configuration, web view, start-up plug-ins, start page.
 * Errors that end the load go through fail(), which logs the text and keeps it for loadError(). An
 * unreadable configuration stops the load before the web view is made, so webView() stays null. A
 * refused start page is noticed after the plug-ins have run and leaves a web view without a page.
 */
#include "webshell/ViewController.h"

#include "webshell/Configuration.h"
#include "webshell/Plugin.h"
#include "webshell/ScrollView.h"
#include "webshell/WebView.h"

#include "foundation/Log.h"

#include <algorithm>

namespace webshell {

namespace fs = std::filesystem;

namespace {

// The web view fills the screen below the system's status bar.
constexpr Size kScreenSize{1024, 768};
constexpr EdgeInsets kStatusBarInsets{20, 0, 0, 0};

// Compares whole path components, so /b/www-other is not inside /b/www, and the root itself does
// not count as inside. Both paths must be canonical already, because ".." is compared like an
// ordinary name.
bool isInside(const fs::path& root, const fs::path& path) {
    auto [rootEnd, pathPart] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end() && pathPart != path.end();
}

} // namespace

ViewController::ViewController(fs::path bundlePath, PluginRegistry registry)
    : _bundlePath(std::move(bundlePath)), _registry(std::move(registry)) {}

void ViewController::loadViewIfNeeded() {
    if (_viewLoaded) {
        return;
    }
    // Set before the work, so a nested call from a plug-in returns at once and a failed load is
    // not repeated.
    _viewLoaded = true;
    viewDidLoad();
}

bool ViewController::isViewLoaded() const {
    return _viewLoaded;
}

const fs::path& ViewController::bundlePath() const {
    return _bundlePath;
}

std::shared_ptr<WebView> ViewController::webView() const {
    return _webView;
}

const std::vector<std::shared_ptr<Plugin>>& ViewController::pluginObjects() const {
    return _pluginObjects;
}

const std::string& ViewController::loadError() const {
    return _loadError;
}

void ViewController::viewDidLoad() {
    std::string error;
    auto configuration = Configuration::configurationWithContentsOfFile(_bundlePath / "config.xml", error);
    if (!configuration) {
        fail("Cannot load the shell configuration: " + error);
        return;
    }

    _webView = std::make_shared<WebView>(kScreenSize);
    _webView->scrollView()->setSafeAreaInsets(kStatusBarInsets);

    createStartupPlugins(*configuration);
    loadStartPage(configuration->startPage());
}

void ViewController::createStartupPlugins(const Configuration& configuration) {
    for (const PluginEntry& entry : configuration.plugins()) {
        if (!entry.startup) {
            continue;
        }
        std::shared_ptr<Plugin> plugin = _registry.createPlugin(entry.className);
        if (!plugin) {
            ns::Log("%@",
                    "Unknown plug-in class \"" + entry.className + "\" in the shell configuration; skipped");
            continue;
        }
        // The hook may use the web view, so it is set first.
        plugin->setWebView(_webView);
        plugin->pluginInitialize();
        _pluginObjects.push_back(std::move(plugin));
    }
}

// The start page is a file below the bundle's www/ folder; a path that leads
// out of it (by "..", an absolute path or a link) is refused.
void ViewController::loadStartPage(const std::string& startPage) {
    std::error_code ec;
    fs::path www = fs::canonical(_bundlePath / "www", ec);
    if (ec) {
        fail("The bundle has no www/ folder: " + (_bundlePath / "www").string());
        return;
    }
    fs::path relative(startPage);
    // Resolves links and ".." but accepts a file that does not exist, which leaves a missing page
    // to the later check and its own message.
    fs::path page = fs::weakly_canonical(www / relative, ec);
    // Joining an absolute path discards www, hence the test on the path as configured; it refuses
    // even an absolute path that leads back into www/.
    if (ec || relative.has_root_path() || !isInside(www, page)) {
        fail("The start page \"" + startPage + "\" is outside www/");
        return;
    }
    if (!fs::is_regular_file(page, ec)) {
        fail("The start page \"" + startPage + "\" was not found in www/");
        return;
    }
    _webView->loadFileURLAllowingReadAccessToURL(page, www);
}

void ViewController::fail(std::string error) {
    ns::Log("%@", error);
    _loadError = std::move(error);
}

} // namespace webshell
