/*
 * Serves two lists through one grid view: all pages, or just the bookmarked ones. The grid knows
 * indexes only, so the callbacks go through pageForIndex, which turns an index into a page number
 * for the list on show. Switching lists stores the scroll position of the one left and restores
 * that of the other. Toggling a bookmark only marks the bookmark list as stale; it is rebuilt at
 * the next switch to it. The view must be loaded before it appears or a list is switched, since
 * both use the grid made in viewDidLoad.
 */
#include "ThumbsViewController.h"

#include "MyMedia.h"
#include "MyUtils.h"
#include "ReaderDocument.h"
#include "reader/ThumbCache.h"
#include "reader/ThumbRequest.h"
#include "ui/Device.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double barHeight = 88;
}

std::shared_ptr<ThumbsViewController>
ThumbsViewController::initWithReaderDocument(const std::shared_ptr<ReaderDocument>& document) {
    // The other methods use the document unchecked, so a screen without one is never created.
    if (!document)
        return nullptr;
    auto vc = std::make_shared<ThumbsViewController>();
    vc->updateBookmarked = true;
    vc->document = document;
    return vc;
}

double ThumbsViewController::thumbSizeForViewSize(ui::Size size, long idiom) {
    if (idiom != ui::UserInterfaceIdiomPhone)
        return 256;
    // On a phone the shorter side decides, so rotation does not change the result: 375 by 667
    // gives floor(375 / 3) = 125. At 320 or less the size is fixed at 160.
    float m = float(std::min(size.width, size.height));
    return m > 320 ? std::floor(m / 3.0f) : 160;
}

void ThumbsViewController::viewDidLoad() {
    auto& root = view();
    ui::Rect b = root->bounds();
    root->setBackgroundColor(ui::Color::grayColor());
    auto self = sharedAs<ThumbsViewController>();
    std::string title;
    if (auto media = document->myMedia())
        if (auto name = media->name()) {
            title = *name;
            // Only the last extension goes, so "guide.v2.pdf" becomes "guide.v2". A dot in first
            // place is kept, otherwise ".pdf" would leave an empty title.
            if (size_t dot = title.rfind('.'); dot != std::string::npos && dot > 0)
                title.erase(dot);
        }
    mainToolbar =
        ThumbsMainToolbar::initWithFrameTitle(ui::Rect(b.minX(), b.minY(), b.width(), barHeight), title);
    mainToolbar->setDelegate(std::static_pointer_cast<ThumbsMainToolbarDelegate>(self));
    mainToolbar->setBackgroundColor(MyUtils::colorFromHexString(std::string("#00447c")));
    root->addSubview(mainToolbar);

    long idiom = ui::Device::currentDevice().userInterfaceIdiom();
    if (idiom == ui::UserInterfaceIdiomPad) {
        theThumbsView = reader::ThumbsView::initWithFrame(
            ui::Rect(b.minX(), b.minY() + barHeight, b.width(), b.height() - barHeight));
    } else {
        // Here the grid fills the whole view and is inset by the bar's height, so the first row
        // starts below the bar while scrolled rows pass beneath it.
        theThumbsView = reader::ThumbsView::initWithFrame(b);
        theThumbsView->setContentInset(ui::EdgeInsets{barHeight, 0, 0, 0});
        theThumbsView->setScrollIndicatorInsets(ui::EdgeInsets{barHeight, 0, 0, 0});
    }
    theThumbsView->setThumbsDelegate(std::static_pointer_cast<reader::ThumbsViewDelegate>(self));
    // The bar is already a subview, so index 0 puts the grid behind it.
    root->insertSubviewAtIndex(theThumbsView, 0);
    double side = thumbSizeForViewSize(b.size, idiom);
    theThumbsView->setThumbSize(ui::Size{side, side});
}

void ThumbsViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Page numbers count from 1 and grid indexes from 0: page 5 is centred as index 4.
    theThumbsView->reloadThumbsCenterOnIndex(document->pageNumber() - 1);
}

void ThumbsViewController::viewDidUnload() {
    mainToolbar.reset();
    theThumbsView.reset();
}

void ThumbsViewController::tappedInToolbarDoneButton(ThumbsMainToolbar*, ui::Button*) {
    if (auto d = delegate())
        d->dismissThumbsViewController(this);
}

void ThumbsViewController::tappedInToolbarShowControl(ThumbsMainToolbar*, ui::Control* control) {
    showList(control && control->isSelected() ? 1 : 0);
}

void ThumbsViewController::showList(long segment) {
    if (segment == 1) {
        if (showBookmarked)
            return;
        showBookmarked = true;
        // Read before the reload, which replaces the content this position belongs to.
        thumbsOffset = theThumbsView->insetContentOffset();
        if (updateBookmarked) {
            bookmarked.clear();
            for (auto page : document->bookmarks().indexes())
                bookmarked.push_back(long(page));
            updateBookmarked = false;
            // The saved position belonged to the previous set of bookmarks, so a rebuilt list
            // starts from the origin.
            markedOffset = ui::Point{};
        }
        theThumbsView->reloadThumbsContentOffset(markedOffset);
    } else {
        if (!showBookmarked)
            return;
        showBookmarked = false;
        markedOffset = theThumbsView->insetContentOffset();
        theThumbsView->reloadThumbsContentOffset(thumbsOffset);
    }
}

// With bookmarks on pages 3 and 8, index 1 gives 8 and index 2 gives 0, which is no page, as pages
// count from 1. In the full list index 4 gives page 5.
long ThumbsViewController::pageForIndex(long index) const {
    if (showBookmarked)
        return index >= 0 && size_t(index) < bookmarked.size() ? bookmarked[size_t(index)] : 0;
    return index + 1;
}

long ThumbsViewController::numberOfThumbsInThumbsView(reader::ThumbsView*) {
    return showBookmarked ? long(bookmarked.size()) : document->documentPageCount();
}

std::shared_ptr<reader::ThumbView> ThumbsViewController::thumbsViewThumbCellWithFrame(reader::ThumbsView*,
                                                                                      const ui::Rect& frame) {
    return std::make_shared<reader::ThumbView>(frame);
}

void ThumbsViewController::thumbsViewUpdateThumbCellForIndex(reader::ThumbsView*, reader::ThumbView* cell,
                                                             long index) {
    long page = pageForIndex(index);
    cell->showText(std::to_string(page));
    cell->showBookmark(document->bookmarks().containsIndex(uint64_t(page)));
    // The request takes shared ownership while the grid passes a raw pointer. This works because
    // thumbsViewThumbCellWithFrame creates its cells with make_shared.
    auto shared = std::static_pointer_cast<reader::ThumbView>(cell->shared_from_this());
    auto request = reader::ThumbRequest::newForViewFileURLPasswordGuidPageSize(
        shared, document->filePath(), document->password(), document->guid(), page,
        cell->maximumContentSize());
    if (auto image = reader::ThumbCache::sharedInstance().thumbRequestPriority(request, true))
        cell->showImage(image);
}

void ThumbsViewController::thumbsViewRefreshThumbCellForIndex(reader::ThumbsView*, reader::ThumbView* cell,
                                                              long index) {
    cell->showBookmark(document->bookmarks().containsIndex(uint64_t(pageForIndex(index))));
}

void ThumbsViewController::thumbsViewDidSelectThumbWithIndex(reader::ThumbsView*, long index) {
    auto d = delegate();
    if (!d)
        return;
    // The page goes first, while this screen is still up; the locked delegate stays alive through
    // both calls.
    d->thumbsViewControllerGotoPage(this, pageForIndex(index));
    d->dismissThumbsViewController(this);
}

void ThumbsViewController::thumbsViewDidPressThumbWithIndex(reader::ThumbsView*, long index) {
    auto page = uint64_t(pageForIndex(index));
    if (document->bookmarks().containsIndex(page))
        document->bookmarks().removeIndex(page);
    else
        document->bookmarks().addIndex(page);
    // The cached list is left alone here, so the indexes on screen keep their pages. A bookmark
    // removed while the bookmark list is showing keeps its cell, redrawn without the mark, until
    // the list is rebuilt.
    updateBookmarked = true;
    theThumbsView->refreshThumbWithIndex(index);
}
