/*
 * Holds a web view's state: the scroll view made with its frame size, shared with callers, and two
 * paths. Loading records the paths in place of the earlier ones without opening the file.
 */
#include "webshell/WebView.h"

#include "webshell/ScrollView.h"

namespace webshell {

WebView::WebView(Size frameSize) : _scrollView(std::make_shared<ScrollView>(frameSize)) {}

std::shared_ptr<ScrollView> WebView::scrollView() const {
    return _scrollView;
}

void WebView::loadFileURLAllowingReadAccessToURL(const std::filesystem::path& URL,
                                                 const std::filesystem::path& readAccessURL) {
    _URL = URL;
    _readAccessURL = readAccessURL;
}

const std::filesystem::path& WebView::URL() const {
    return _URL;
}

const std::filesystem::path& WebView::readAccessURL() const {
    return _readAccessURL;
}

} // namespace webshell
