/*
 * Launch succeeds exactly when loadError is empty after the view has loaded; before launch
 * viewController returns an empty pointer, and launching again replaces the controller.
 */
#include "webshell/AppDelegate.h"

#include "webshell/ViewController.h"

namespace webshell {

AppDelegate::AppDelegate(std::filesystem::path bundlePath, PluginRegistry registry)
    : _bundlePath(std::move(bundlePath)), _registry(std::move(registry)) {}

bool AppDelegate::applicationDidFinishLaunching() {
    _viewController = std::make_shared<ViewController>(_bundlePath, _registry);
    _viewController->loadViewIfNeeded();
    return _viewController->loadError().empty();
}

std::shared_ptr<ViewController> AppDelegate::viewController() const {
    return _viewController;
}

} // namespace webshell
