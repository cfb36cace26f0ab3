#pragma once

#include "ui/ViewController.h"

#include <memory>
#include <string>

class MyPdf;
namespace pdfkit {
class WebView;
}

// The PDF viewer of PDF bytes: written to "myPdf.pdf" in the documents folder, then
// shown in a web view over the whole screen, with a back button that dismisses it.
class MyPdfViewController : public ui::ViewController {
public:
    // nullptr, with an alert, when the file cannot be written.
    static std::shared_ptr<MyPdfViewController> initWithPdf(const MyPdf& pdf);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override { ui::ViewController::viewDidAppear(animated); }
    void backButtonPressed();
    // Document interaction delegate.
    ui::ViewController* documentInteractionControllerViewControllerForPreview() { return this; }
    void documentInteractionControllerDidEndPreview() { backButtonPressed(); }

    const std::string& targetPath() const { return _targetPath; }
    const std::string& targetURL() const { return _targetURL; }
    const std::shared_ptr<pdfkit::WebView>& webView() const { return _webView; }

private:
    std::string _targetPath;
    std::string _targetURL;
    std::shared_ptr<pdfkit::WebView> _webView;
};
