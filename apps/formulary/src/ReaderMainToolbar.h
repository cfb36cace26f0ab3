/*
 * Declares the bar and the interface through which its owner hears of taps. The bar does not act
 * on the document itself: each tap method passes the bar and the button on to the delegate. Create
 * it through the static factories, since the constructor alone adds no buttons.
 */
#pragma once
// The reader's top bar: a close button and a thumbnails button.

#include "reader/ToolbarView.h"
#include "ui/Button.h"

#include <memory>

class ReaderDocument;
class ReaderMainToolbar;

// An implementer must supply the first six methods; the last two have empty bodies and can be left
// out.
class ReaderMainToolbarDelegate {
public:
    virtual ~ReaderMainToolbarDelegate() = default;
    virtual void tappedInToolbarDoneButton(ReaderMainToolbar* toolbar, ui::Button* button) = 0;
    virtual void tappedInToolbarThumbsButton(ReaderMainToolbar* toolbar, ui::Button* button) = 0;
    virtual void tappedInToolbarExportButton(ReaderMainToolbar* toolbar, ui::Button* button) = 0;
    virtual void tappedInToolbarPrintButton(ReaderMainToolbar* toolbar, ui::Button* button) = 0;
    virtual void tappedInToolbarEmailButton(ReaderMainToolbar* toolbar, ui::Button* button) = 0;
    virtual void tappedInToolbarMarkButton(ReaderMainToolbar* toolbar, ui::Button* button) = 0;
    virtual void tappedInToolbarStudioButton(ReaderMainToolbar*, ui::Button*) {}
    virtual void tappedInToolbarCommentoButton(ReaderMainToolbar*, ui::Button*) {}
};

class ReaderMainToolbar : public reader::ToolbarView {
public:
    explicit ReaderMainToolbar(const ui::Rect& frame);
    static std::shared_ptr<ReaderMainToolbar>
    initWithFrameDocument(const ui::Rect& frame, const std::shared_ptr<ReaderDocument>& document);
    // Same as initWithFrameDocument with a null document.
    static std::shared_ptr<ReaderMainToolbar> initWithFrame(const ui::Rect& frame);

    // Null once the delegate has been destroyed, so test the result before use.
    std::shared_ptr<ReaderMainToolbarDelegate> delegate() const { return _delegate.lock(); }
    // Stored weakly because the reader controller owns the bar and is also its delegate; a strong
    // pointer would tie the two in a cycle.
    void setDelegate(std::weak_ptr<ReaderMainToolbarDelegate> d) { _delegate = std::move(d); }

    void doneButtonTapped(ui::Button* button);
    void thumbsButtonTapped(ui::Button* button);
    void exportButtonTapped(ui::Button* button);
    void printButtonTapped(ui::Button* button);
    void emailButtonTapped(ui::Button* button);
    void markButtonTapped(ui::Button* button);
    void openRelatedStudioTapped(ui::Button* button);
    void openRelatedCommentoTapped(ui::Button* button);

    void hideToolbar();
    void showToolbar();
    // Takes true for a bookmarked page; the controller calls it whenever the page or its mark
    // changes.
    void setBookmarkState(bool state);
    void updateBookmarkImage();

private:
    std::shared_ptr<ui::Button> makeButton(ui::Rect frame, const std::string& image,
                                           void (ReaderMainToolbar::*action)(ui::Button*));

    // May be null; the methods that use it check first.
    std::shared_ptr<ui::Button> markButton;
    std::shared_ptr<ui::Image> markImageN, markImageY;
    std::weak_ptr<ReaderMainToolbarDelegate> _delegate;
};
