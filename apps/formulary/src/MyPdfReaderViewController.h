#pragma once
// The reader's host: once it has appeared it builds the document model for the file
// (restoring its saved state) and presents the reader screen over itself; when the reader
// asks to close, it takes itself and the reader away.

#include "ReaderViewController.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

class MyMedia;

class MyPdfReaderViewController : public ui::ViewController, public ReaderViewControllerDelegate {
public:
    // The alert shown when no document could be made of the file.
    static inline const std::string openingFailedMessage = "Impossibile aprire il documento.";

    static std::shared_ptr<MyPdfReaderViewController>
    initWithPdfWithViewController(const std::string& path, const std::shared_ptr<ui::ViewController>& parent);
    static std::shared_ptr<MyPdfReaderViewController>
    initWithPdfWithViewControllerWithMedia(const std::string& path,
                                           const std::shared_ptr<ui::ViewController>& parent,
                                           const std::shared_ptr<MyMedia>& media);

    void viewDidAppear(bool animated) override;
    void dismissReaderViewController(ReaderViewController* reader) override;

    const std::string& getTargetPath() const { return _targetPath; }
    bool isToLoad() const { return _toLoad; }
    // The identifier of the document to show: a saved state of another is not restored.
    void setDocumentID(std::string documentID) { _documentID = std::move(documentID); }
    std::shared_ptr<ReaderViewController> readerViewController() const { return _reader.lock(); }

private:
    std::string _targetPath;
    bool _toLoad = true;
    // The calling screen presents the host and so outlives it: held weakly.
    std::weak_ptr<ui::ViewController> _parentC;
    std::shared_ptr<MyMedia> _media;
    std::string _documentID;
    std::weak_ptr<ReaderViewController> _reader;
};
