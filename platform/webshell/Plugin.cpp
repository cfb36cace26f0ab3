/*
 * The weak reference yields an empty pointer before a web view is set or after it is destroyed.
 */
#include "webshell/Plugin.h"

namespace webshell {

Plugin::~Plugin() = default;

std::shared_ptr<WebView> Plugin::webView() const {
    return _webView.lock();
}

void Plugin::setWebView(const std::shared_ptr<WebView>& webView) {
    _webView = webView;
}

void Plugin::pluginInitialize() {}

} // namespace webshell
