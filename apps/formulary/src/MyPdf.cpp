/*
 * Writes the held bytes to one fixed file and presents the reader's host for it over the calling
 * screen. Since every document reuses that path, the identifier is what tells their saved states
 * apart. If the write fails, an alert appears and no host is presented.
 */
#include "MyPdf.h"

#include "MyPdfReaderViewController.h"
#include "foundation/FileManager.h"
#include "foundation/Log.h"
#include "ui/AlertView.h"

void MyPdf::showPdfWithID(const std::shared_ptr<ui::ViewController>& viewController,
                          const std::string& documentID) {
    if (!_data || !viewController)
        return;
    auto folders = ns::SearchPathForDirectoriesInDomains(ns::DocumentDirectory, ns::UserDomainMask, true);
    std::string path =
        ns::FileManager::stringByAppendingPathComponent(folders.empty() ? "" : folders.front(), "MyPdf.pdf");
    if (!_data->writeToFileAtomically(path, true)) {
        // An older document in the file must not be shown under this one's name.
        ns::Log("Pdf was not successfully saved.");
        auto& files = ns::FileManager::defaultManager();
        bool isDirectory = false;
        // The path is removed only if it is a file; a directory of that name is left alone.
        if (files.fileExistsAtPathIsDirectory(path, &isDirectory) && !isDirectory)
            files.removeItemAtPath(path);
        ui::AlertView::initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
            "", MyPdfReaderViewController::openingFailedMessage, {}, std::string("Ok"))
            ->show();
        return;
    }
    auto host = MyPdfReaderViewController::initWithPdfWithViewController(path, viewController);
    // Must be set before presenting, because the host reads it when it appears.
    host->setDocumentID(documentID);
    viewController->presentViewControllerAnimatedCompletion(host, true, nullptr);
}
