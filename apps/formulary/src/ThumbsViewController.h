#pragma once
// The thumbnail screen: the document's pages as a grid under a bar with a back button. A tap
// sends the reader to the page and closes the screen; a long press adds the page to the
// bookmarks or removes it.

#include "ThumbsMainToolbar.h"
#include "reader/ThumbsView.h"
#include "ui/ViewController.h"

#include <memory>
#include <vector>

class ReaderDocument;
class ThumbsViewController;

class ThumbsViewControllerDelegate {
public:
    virtual ~ThumbsViewControllerDelegate() = default;
    virtual void thumbsViewControllerGotoPage(ThumbsViewController* viewController, long page) = 0;
    virtual void dismissThumbsViewController(ThumbsViewController* viewController) = 0;
};

class ThumbsViewController : public ui::ViewController,
                             public ThumbsMainToolbarDelegate,
                             public reader::ThumbsViewDelegate {
public:
    static std::shared_ptr<ThumbsViewController>
    initWithReaderDocument(const std::shared_ptr<ReaderDocument>& document);

    std::shared_ptr<ThumbsViewControllerDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(std::weak_ptr<ThumbsViewControllerDelegate> d) { _delegate = std::move(d); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload();
    bool prefersStatusBarHidden() const { return true; }
    bool shouldAutorotateToInterfaceOrientation(long) override { return true; }

    void tappedInToolbarDoneButton(ThumbsMainToolbar* toolbar, ui::Button* button) override;
    void tappedInToolbarShowControl(ThumbsMainToolbar* toolbar, ui::Control* control) override;
    // The list switch: segment 0 all pages, 1 the bookmarked ones.
    void showList(long segment);

    long numberOfThumbsInThumbsView(reader::ThumbsView* thumbsView) override;
    std::shared_ptr<reader::ThumbView> thumbsViewThumbCellWithFrame(reader::ThumbsView* thumbsView,
                                                                    const ui::Rect& frame) override;
    void thumbsViewUpdateThumbCellForIndex(reader::ThumbsView* thumbsView, reader::ThumbView* cell,
                                           long index) override;
    void thumbsViewRefreshThumbCellForIndex(reader::ThumbsView* thumbsView, reader::ThumbView* cell,
                                            long index) override;
    void thumbsViewDidSelectThumbWithIndex(reader::ThumbsView* thumbsView, long index) override;
    void thumbsViewDidPressThumbWithIndex(reader::ThumbsView* thumbsView, long index) override;

    // The square thumbnail size for a root view of that size on this device.
    static double thumbSizeForViewSize(ui::Size size, long idiom);
    std::shared_ptr<reader::ThumbsView> thumbsView() const { return theThumbsView; }
    std::shared_ptr<ThumbsMainToolbar> toolbar() const { return mainToolbar; }
    const std::vector<long>& bookmarkedPages() const { return bookmarked; }

private:
    long pageForIndex(long index) const;

    std::shared_ptr<ReaderDocument> document;
    std::shared_ptr<ThumbsMainToolbar> mainToolbar;
    std::shared_ptr<reader::ThumbsView> theThumbsView;
    std::vector<long> bookmarked;
    ui::Point thumbsOffset;
    ui::Point markedOffset;
    bool updateBookmarked = true;
    bool showBookmarked = false;
    std::weak_ptr<ThumbsViewControllerDelegate> _delegate;
};
