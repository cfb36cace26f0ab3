#pragma once

#include "webshell/PluginRegistry.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace webshell {

class Configuration;
class Plugin;
class WebView;

// The shell's web-view controller. Loading its view reads the bundle's
// config.xml, creates the web view, creates and initialises the start-up
// plug-ins in the configuration's order and then loads the start page from
// the bundle's www/ folder. Main thread only.
class ViewController {
public:
    ViewController(std::filesystem::path bundlePath, PluginRegistry registry);

    // Loads the view (viewDidLoad) the first time; later calls do nothing.
    void loadViewIfNeeded();
    bool isViewLoaded() const;

    const std::filesystem::path& bundlePath() const;
    // Empty until the view has loaded, and when the configuration could not be read.
    std::shared_ptr<WebView> webView() const;
    // The start-up plug-ins created, in the configuration's order.
    const std::vector<std::shared_ptr<Plugin>>& pluginObjects() const;
    // Why the view did not load its start page; empty when it did.
    const std::string& loadError() const;

private:
    void viewDidLoad();
    void createStartupPlugins(const Configuration& configuration);
    void loadStartPage(const std::string& startPage);
    void fail(std::string error);

    std::filesystem::path _bundlePath;
    PluginRegistry _registry;
    bool _viewLoaded = false;
    std::shared_ptr<WebView> _webView;
    std::vector<std::shared_ptr<Plugin>> _pluginObjects;
    std::string _loadError;
};

} // namespace webshell
