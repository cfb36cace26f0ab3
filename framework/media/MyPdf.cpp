/*
 * Saves the PDF bytes under a fixed name and opens them in the kit's reader, with the identifier
 * choosing the resource folder. The argument checks come before the write, so a refused call
 * leaves the file of the previous document untouched.
 */
#include "MyPdf.h"

#include "MyCoreDataManager.h"
#include "MyMediaTexts.h"
#include "pdfkit/ReaderViewController.h"

void MyPdf::showPdfWithID(const std::shared_ptr<ui::ViewController>& viewController,
                          const std::string& identifier) {
    if (!_data || !viewController)
        return;
    // The identifier names one folder inside the documents folder, never a way out of it.
    if (identifier.find('/') != std::string::npos || identifier == "." || identifier == "..")
        return;
    std::string documents = MyCoreDataManager::instance()->applicationDocumentsDirectory();
    std::string path = documents + "/MyPdf.pdf";
    if (!MyMediaTexts::writeForViewer(_data, path, "Pdf"))
        return;
    auto manager = pdfkit::DocumentManager::documentManagerWithURL(path);
    auto reader = pdfkit::ReaderViewController::initWithDocumentManager(manager);
    reader->setAutoModeOnRotation(true);
    reader->setAutoMode(3);
    reader->setThumbnailSlider(true);
    // The identifier holds no slash by now, so "abc" gives the folder "abc" directly inside the
    // documents folder.
    manager->setResourceFolder(documents + "/" + identifier);
    reader->setDocumentIdentifier(identifier);
    viewController->presentViewControllerAnimatedCompletion(reader, false, nullptr);
}
