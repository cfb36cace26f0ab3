/*
 * Turns a file path into a document model and shows it in a reader presented over this host. The
 * factory methods only store what is needed; the work happens at the first viewDidAppear, which
 * either presents the reader or dismisses the host and shows an alert. Closing comes back through
 * the delegate call and goes by way of the calling screen.
 */
#include "MyPdfReaderViewController.h"

#include "ReaderDocument.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "ui/AlertView.h"

std::shared_ptr<MyPdfReaderViewController>
MyPdfReaderViewController::initWithPdfWithViewController(const std::string& path,
                                                         const std::shared_ptr<ui::ViewController>& parent) {
    return initWithPdfWithViewControllerWithMedia(path, parent, nullptr);
}

std::shared_ptr<MyPdfReaderViewController> MyPdfReaderViewController::initWithPdfWithViewControllerWithMedia(
    const std::string& path, const std::shared_ptr<ui::ViewController>& parent,
    const std::shared_ptr<MyMedia>& media) {
    auto host = std::make_shared<MyPdfReaderViewController>();
    host->_targetPath = path;
    host->_parentC = parent;
    host->_media = media;
    host->_toLoad = true;
    return host;
}

void MyPdfReaderViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    if (!_toLoad)
        return;
    // Cleared before any work, since the host can appear again, for example when a screen above it
    // goes away. Without this a second appearance would build and present another reader.
    _toLoad = false;
    std::string password;
    std::shared_ptr<ReaderDocument> document;
    if (_documentID.empty()) {
        document = ReaderDocument::withDocumentFilePathPassword(_targetPath, password);
    } else {
        document = ReaderDocument::unarchiveFromFileNamePassword(_targetPath, password);
        // The file path is the same for different documents, so a saved state found for it may
        // belong to another one. Only a matching identifier lets it be used.
        if (!document || document->guid() != _documentID) {
            // No saved state, or another document's: this one starts afresh under its own identifier.
            document = ReaderDocument::initWithFilePathPassword(_targetPath, password);
            if (document) {
                document->setGuid(_documentID);
                // Archived under the new identifier, so that the next opening of the same document
                // finds a match and restores its state.
                document->archiveDocumentProperties();
            }
        }
    }
    if (document) {
        document->setMyMedia(_media);
        document->setOriginController(_parentC.lock());
        document->refreshGUID();
        auto reader = ReaderViewController::initWithReaderDocument(document);
        reader->setDelegate(
            std::static_pointer_cast<ReaderViewControllerDelegate>(sharedAs<MyPdfReaderViewController>()));
        // Held weakly: the presentation keeps the reader alive, and readerViewController() gives
        // null once it is gone.
        _reader = reader;
        presentViewControllerAnimatedCompletion(reader, true, nullptr);
        return;
    }
    // The password itself is never logged: only whether there was one.
    ns::Log("%s [ReaderDocument withDocumentFilePath:'%@' password:'%@'] failed.",
            std::string("-[MyPdfReaderViewController viewDidAppear:]"), _targetPath,
            std::string(password.empty() ? "(null)" : "(given)"));
    // Nothing to show: the host goes away again and says so, instead of staying empty.
    auto self = sharedAs<MyPdfReaderViewController>();
    // Deferred to the main run loop, so the dismissal does not start inside the appearance
    // callback. The alert waits for the dismissal to finish, as the host is then no longer on
    // screen.
    ns::RunLoop::mainRunLoop().perform([self] {
        self->dismissViewControllerAnimatedCompletion(true, [] {
            ui::AlertView::initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
                "", openingFailedMessage, {}, std::string("Ok"))
                ->show();
        });
    });
}

void MyPdfReaderViewController::dismissReaderViewController(ReaderViewController*) {
    auto parent = _parentC.lock();
    if (!parent)
        return;
    // The strong capture keeps the host alive until the parent's dismissal has finished and the
    // inner one has been called.
    auto self = sharedAs<MyPdfReaderViewController>();
    parent->dismissViewControllerAnimatedCompletion(
        true, [self] { self->dismissViewControllerAnimatedCompletion(false, nullptr); });
}
