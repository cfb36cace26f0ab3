/*
 * Splits the work in two: initWithPdf() writes the file and keeps its path and address, and
 * viewDidLoad() later loads that address into a web view.
 */
#include "MyPdfViewController.h"

#include "MyCoreDataManager.h"
#include "MyLocalizedText.h"
#include "MyMediaTexts.h"
#include "MyPdf.h"
#include "pdfkit/WebView.h"
#include "ui/BarButtonItem.h"

std::shared_ptr<MyPdfViewController> MyPdfViewController::initWithPdf(const MyPdf& pdf) {
    auto viewer = std::make_shared<MyPdfViewController>();
    viewer->_targetPath = MyCoreDataManager::instance()->applicationDocumentsDirectory() + "/myPdf.pdf";
    // On failure the half-built viewer is dropped and the alert is already up, so callers only
    // need to test for null before presenting.
    if (!MyMediaTexts::writeForViewer(pdf.getData(), viewer->_targetPath, "Pdf"))
        return nullptr;
    viewer->_targetURL = "file://" + viewer->_targetPath;
    return viewer;
}

void MyPdfViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(
        MyLocalizedText::localizedOrEmpty("strlocBack"), ui::BarButtonItemStyle::Plain,
        sharedAs<MyPdfViewController>(), &MyPdfViewController::backButtonPressed));
    _webView = std::make_shared<pdfkit::WebView>(view()->frame());
    _webView->loadRequest(_targetURL);
    view()->addSubview(_webView);
}

void MyPdfViewController::backButtonPressed() {
    dismissViewControllerAnimatedCompletion(true, nullptr);
}
