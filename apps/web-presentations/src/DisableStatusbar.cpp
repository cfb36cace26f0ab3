#include "DisableStatusbar.h"

#include "webshell/Device.h"
#include "webshell/ScrollView.h"
#include "webshell/WebView.h"

void DisableStatusbar::pluginInitialize() {
    auto webView = this->webView();
    if (!webView) {
        return;
    }
    auto scrollView = webView->scrollView();
    // The adjustment behaviour exists from system 11.0 on: no automatic insets
    // for the status bar, the bars or the safe area.
    if (webshell::Device::currentDevice().isOperatingSystemAtLeastVersion({11, 0, 0})) {
        scrollView->setContentInsetAdjustmentBehavior(
            webshell::ScrollViewContentInsetAdjustmentBehavior::Never);
    }
#ifndef DISABLE_STATUSBAR_KEEPS_SCROLLING
    scrollView->setScrollEnabled(false);
#endif
}
