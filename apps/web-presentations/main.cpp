// One presentation application: the web-view shell over the application's
// bundle, with the DisableStatusbar start-up plug-in. It loads the start page,
// prints one line describing its web view and exits.
//
//   <app> [--os-version V]   V: the system version to run as (default 13.0)

#include "DisableStatusbar.h"

#include "webshell/AppDelegate.h"
#include "webshell/Device.h"
#include "webshell/PluginRegistry.h"
#include "webshell/ScrollView.h"
#include "webshell/ViewController.h"
#include "webshell/WebView.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

int usage(const char* program, FILE* out = stderr) {
    std::fprintf(out, "usage: %s [--os-version V]  (V like 10.3, 11.0 or 13.0)\n", program);
    return out == stdout ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            return usage(argv[0], stdout);
        }
        if (argument == "--os-version" && i + 1 < argc) {
            if (!webshell::Device::currentDevice().setSystemVersion(argv[++i])) {
                return usage(argv[0]);
            }
        } else {
            return usage(argv[0]);
        }
    }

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
