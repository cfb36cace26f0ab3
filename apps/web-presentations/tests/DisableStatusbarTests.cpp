// Built once against each variant of the plug-in: the default one and
// Dunvey's, which keeps scrolling on.
#include "DisableStatusbar.h"

#include "webshell/Device.h"
#include "webshell/ScrollView.h"
#include "webshell/WebView.h"

#include <gtest/gtest.h>

#include <memory>

using Behavior = webshell::ScrollViewContentInsetAdjustmentBehavior;

namespace {

#ifdef DISABLE_STATUSBAR_KEEPS_SCROLLING
constexpr bool kKeepsScrolling = true;
#else
constexpr bool kKeepsScrolling = false;
#endif

// A screen-sized web view under the status bar, carrying a page twice the
// screen's height, as the shell creates it.
std::shared_ptr<webshell::WebView> tallPageWebView() {
    auto webView = std::make_shared<webshell::WebView>(webshell::Size{1024, 768});
    webView->scrollView()->setSafeAreaInsets({20, 0, 0, 0});
    webView->scrollView()->setContentSize({1024, 1536});
    return webView;
}

} // namespace

TEST(DisableStatusbar, SetsTheScrollViewPerSystemVersion) {
    struct Case {
        const char* systemVersion;
        Behavior behavior;
        double insetTop;
    };
    const Case cases[] = {
        {"10.3", Behavior::Automatic, 20},
        {"11.0", Behavior::Never, 0},
        {"13.0", Behavior::Never, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemVersion);
        ASSERT_TRUE(webshell::Device::currentDevice().setSystemVersion(c.systemVersion));
        auto webView = tallPageWebView();
        DisableStatusbar plugin;
        plugin.setWebView(webView);
        plugin.pluginInitialize();

        auto scrollView = webView->scrollView();
        EXPECT_EQ(scrollView->contentInsetAdjustmentBehavior(), c.behavior);
        EXPECT_EQ(scrollView->adjustedContentInset().top, c.insetTop);
        EXPECT_EQ(scrollView->isScrollEnabled(), kKeepsScrolling);

        // The user drags the page up: it moves only where scrolling stays on.
        scrollView->panBy({0, -400});
        EXPECT_EQ(scrollView->contentOffset().y, kKeepsScrolling ? 400 : 0);
    }
}

TEST(DisableStatusbar, DoesNothingWithoutAWebView) {
    DisableStatusbar plugin;
    plugin.pluginInitialize();
    EXPECT_FALSE(plugin.webView());
}
