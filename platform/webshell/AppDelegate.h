#pragma once

#include "webshell/PluginRegistry.h"

#include <filesystem>
#include <memory>

namespace webshell {

class ViewController;

// The shell's application delegate: at launch it builds the web-view
// controller for the application's bundle and loads its view.
class AppDelegate {
public:
    AppDelegate(std::filesystem::path bundlePath, PluginRegistry registry);

    // False when the start page could not be loaded (the reason is the view
    // controller's loadError, already logged).
    bool applicationDidFinishLaunching();

    std::shared_ptr<ViewController> viewController() const;

private:
    std::filesystem::path _bundlePath;
    PluginRegistry _registry;
    std::shared_ptr<ViewController> _viewController;
};

} // namespace webshell
