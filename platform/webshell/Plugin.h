#pragma once

#include <memory>

namespace webshell {

class WebView;

// Base class of the shell's plug-ins. The shell sets the web view, then calls
// pluginInitialize once, before the start page loads.
class Plugin {
public:
    virtual ~Plugin();

    // The shell's web view (held weakly: the view controller owns it).
    std::shared_ptr<WebView> webView() const;
    void setWebView(const std::shared_ptr<WebView>& webView);

    // The start-up hook; does nothing unless a plug-in overrides it.
    virtual void pluginInitialize();

private:
    std::weak_ptr<WebView> _webView;
};

} // namespace webshell
