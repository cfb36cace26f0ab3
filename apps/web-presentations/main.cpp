// One presentation application: the web-view shell over the application's
// bundle, with the DisableStatusbar start-up plug-in. It loads the start page,
// prints one line describing its web view and exits.
//
//   <app> [--os-version V]   V: the system version to run as (default 13.0)

#include "DisableStatusbar.h"

#include "cli/CommandLine.h"
#include "webshell/AppDelegate.h"
#include "webshell/Device.h"
#include "webshell/PluginRegistry.h"
#include "webshell/ScrollView.h"
#include "webshell/ViewController.h"
#include "webshell/WebView.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    cli::CommandLine line(program + " [--os-version V]",
                          "Loads the application's start page in its web view and prints one line describing "
                          "the web view.");
    std::string version = "13.0";
    line.app()
        .add_option("--os-version", version, "the system version to run as, like 10.3, 11.0 or 13.0")
        ->type_name("V");
    line.exitStatus(0, "the start page loaded");
    line.exitStatus(1, "the bundle's start page cannot be loaded");
    line.exitStatus(2, "a wrong command line");
    if (auto status = line.parse(argc, argv))
        return *status;
    if (!webshell::Device::currentDevice().setSystemVersion(version))
        return line.refuse("--os-version: " + version + " is not a system version like 13.0");

    webshell::PluginRegistry registry;
    registry.registerClass<DisableStatusbar>("DisableStatusbar");
    webshell::AppDelegate delegate(APP_BUNDLE_DIR, std::move(registry));
    if (!delegate.applicationDidFinishLaunching()) {
        return 1;
    }

    auto controller = delegate.viewController();
    auto webView = controller->webView();
    auto scrollView = webView->scrollView();
    std::string startPage = std::filesystem::relative(webView->URL(), controller->bundlePath()).string();
    std::printf("scrollEnabled=%d contentInsetAdjustmentBehavior=%d startPage=%s\n",
                scrollView->isScrollEnabled() ? 1 : 0,
                static_cast<int>(scrollView->contentInsetAdjustmentBehavior()), startPage.c_str());
    return 0;
}
