#pragma once

#include "webshell/Geometry.h"

#include <filesystem>
#include <memory>

namespace webshell {

class ScrollView;

// The shell's web view: a page loaded from a file, carried by its scroll view.
class WebView {
public:
    explicit WebView(Size frameSize);

    std::shared_ptr<ScrollView> scrollView() const;

    // Loads a page file; the page may read files below readAccessURL only.
    void loadFileURLAllowingReadAccessToURL(const std::filesystem::path& URL,
                                            const std::filesystem::path& readAccessURL);
    // The loaded page, empty until one is loaded.
    const std::filesystem::path& URL() const;
    const std::filesystem::path& readAccessURL() const;

private:
    std::shared_ptr<ScrollView> _scrollView;
    std::filesystem::path _URL;
    std::filesystem::path _readAccessURL;
};

} // namespace webshell
