/*
 * Shows a document as a row of page views in a paging scroll view, with a toolbar above and a page
 * bar below. The scroll offset decides which page views exist: each scroll step adds and removes
 * them, and the end of a scroll sets the current page. Direct jumps set the current page first and
 * then move the offset. Taps turn pages, follow links, zoom or bring back the bars. The document's
 * state is saved when the application resigns or terminates and when the reader closes, which also
 * empties the render queue and caches.
 */
#include "ReaderViewController.h"

#include "MyUtils.h"
#include "ReaderDocument.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "reader/PDFOpener.h"
#include "reader/ThumbCache.h"
#include "reader/ThumbQueue.h"
#include "ui/Application.h"
#include "ui/Device.h"
#include "ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double barHeight = 88;
// Width of the strips at the left and right edges where a tap turns the page.
constexpr double edgeStrip = 60;
// Bars hidden this long ago come back on a tap in the middle.
constexpr double barsReturnInterval = 0.75;
const char* const barColour = "#00447c";

} // namespace

std::optional<std::string> ReaderViewController::openableAddressForLink(const std::string& url) {
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.rfind("www", 0) == 0)
        return "https://" + url;
    for (const char* scheme : {"http://", "https://", "mailto:", "tel:"})
        if (lower.rfind(scheme, 0) == 0)
            return url;
    return std::nullopt;
}

std::shared_ptr<ReaderViewController>
ReaderViewController::initWithReaderDocument(const std::shared_ptr<ReaderDocument>& document) {
    if (!document)
        return nullptr;
    auto vc = std::make_shared<ReaderViewController>();
    vc->userInterfaceIdiom_ = ui::Device::currentDevice().userInterfaceIdiom();
    // The notification block holds the controller weakly; a strong reference would keep it alive
    // as long as the observer is registered, and the destructor that removes the observer would
    // not run.
    std::weak_ptr<ReaderViewController> weak = vc;
    for (auto& name : {ui::ApplicationWillTerminateNotification, ui::ApplicationWillResignActiveNotification})
        vc->observers_.push_back(
            ns::NotificationCenter::defaultCenter().addObserverForNameObjectQueueUsingBlock(
                name, nullptr, nullptr, [weak](const ns::Notification&) {
                    if (auto self = weak.lock())
                        self->applicationWillResign();
                }));
    vc->scrollViewOutset_ = vc->userInterfaceIdiom_ == ui::UserInterfaceIdiomPad ? 8 : 4;
    // Refreshes the page count before viewDidLoad takes it as the last page.
    document->updateDocumentProperties();
    vc->document_ = document;
    reader::ThumbCache::touchThumbCacheWithGUID(document->guid());
    // The reader starts at page 1, whatever page the saved state held.
    document->setPageNumber(1);
    return vc;
}

ReaderViewController::~ReaderViewController() {
    for (auto& o : observers_)
        ns::NotificationCenter::defaultCenter().removeObserver(o);
}

void ReaderViewController::viewDidLoad() {
    auto& root = view();
    ui::Rect b = root->bounds();
    root->setBackgroundColor(ui::Color::grayColor());
    auto self = sharedAs<ReaderViewController>();

    // The scroll view reaches past the screen by the outset on both sides. With a width of 320 and
    // an outset of 4 it is 328 wide, so paging moves by 328 while each page stays 320 wide, and
    // the 8 between pages shows just during a swipe.
    theScrollView_ = std::make_shared<ui::ScrollView>(
        ui::Rect(b.minX() - scrollViewOutset_, b.minY(), b.width() + 2 * scrollViewOutset_, b.height()));
    theScrollView_->setPagingEnabled(true);
    theScrollView_->setBackgroundColor(ui::Color::clearColor());
    theScrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self));
    root->addSubview(theScrollView_);

    // Both bars are added after the scroll view so that they lie above the pages.
    mainToolbar_ = ReaderMainToolbar::initWithFrameDocument(
        ui::Rect(b.minX(), b.minY(), b.width(), barHeight), document_);
    mainToolbar_->setDelegate(std::static_pointer_cast<ReaderMainToolbarDelegate>(self));
    mainToolbar_->setBackgroundColor(MyUtils::colorFromHexString(std::string(barColour)));
    root->addSubview(mainToolbar_);

    mainPagebar_ = reader::MainPagebar::initWithFrameDocument(
        ui::Rect(b.minX(), b.height() - barHeight, b.width(), barHeight), document_);
    mainPagebar_->setDelegate(std::static_pointer_cast<reader::MainPagebarDelegate>(self));
    mainPagebar_->setBackgroundColor(MyUtils::colorFromHexString(std::string(barColour)));
    root->addSubview(mainPagebar_);

    auto delegate = std::static_pointer_cast<ui::GestureRecognizerDelegate>(self);
    auto singleTapOne =
        std::make_shared<ui::TapGestureRecognizer>(self, &ReaderViewController::handleSingleTap);
    auto doubleTapOne =
        std::make_shared<ui::TapGestureRecognizer>(self, &ReaderViewController::handleDoubleTap);
    doubleTapOne->setNumberOfTapsRequired(2);
    auto doubleTapTwo =
        std::make_shared<ui::TapGestureRecognizer>(self, &ReaderViewController::handleDoubleTap);
    doubleTapTwo->setNumberOfTapsRequired(2);
    doubleTapTwo->setNumberOfTouchesRequired(2);
    // A single tap waits until the double tap has failed; otherwise the first tap of a double tap
    // would already follow a link or turn the page.
    singleTapOne->requireGestureRecognizerToFail(doubleTapOne);
    for (auto& r : {singleTapOne, doubleTapOne, doubleTapTwo}) {
        r->setDelegate(delegate);
        root->addGestureRecognizer(r);
    }

    contentViews_.clear();
    lastHideTime_ = ns::Date();
    minimumPage_ = 1;
    // An unknown page count arrives as 0, and then layoutContentViews places no page.
    maximumPage_ = document_->documentPageCount();
}

void ReaderViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    ui::Size size = view()->bounds().size;
    // A size was recorded if the view disappeared earlier. If the bounds changed meanwhile, say
    // from 320 by 480 to 480 by 320, the pages are laid out again for the new width.
    if ((lastAppearSize_.width != 0 || lastAppearSize_.height != 0) &&
        (lastAppearSize_.width != size.width || lastAppearSize_.height != size.height))
        updateContentViews(theScrollView_.get());
    lastAppearSize_ = ui::Size{};
}

void ReaderViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // An empty content size marks a document not shown yet. Coming back from the thumbnails finds
    // a size set and so keeps the page.
    if (theScrollView_->contentSize().width == 0 && theScrollView_->contentSize().height == 0) {
        std::weak_ptr<ReaderViewController> weak = sharedAs<ReaderViewController>();
        // Put off to the main run loop so that the appearance callback finishes first; the weak
        // pointer covers a controller released before then.
        ns::RunLoop::mainRunLoop().perform([weak] {
            if (auto self = weak.lock())
                self->showDocument();
        });
    }
}

void ReaderViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    lastAppearSize_ = view()->bounds().size;
}

void ReaderViewController::viewDidUnload() {
    mainToolbar_.reset();
    mainPagebar_.reset();
    theScrollView_.reset();
    contentViews_.clear();
    lastAppearSize_ = ui::Size{};
    // Pages count from 1, so 0 matches none and showDocumentPage will not take the next showing
    // for a repeat.
    currentPage_ = 0;
}

void ReaderViewController::updateContentSize(ui::ScrollView* s) {
    s->setContentSize(ui::Size{s->bounds().width() * double(maximumPage_), s->bounds().height()});
}

// Gives page n the nth stretch of scroll view width, less the outset on each side. With a width of
// 328 and an outset of 4, page 3 starts at 660 and is 320 wide. The lower bound of 0 guards
// against a negative width in a very narrow view.
ui::Rect ReaderViewController::slotFrame(ui::ScrollView* s, long page) const {
    double w = s->bounds().width();
    return ui::Rect(w * double(page - 1) + scrollViewOutset_, 0, std::max(0.0, w - 2 * scrollViewOutset_),
                    s->bounds().height());
}

void ReaderViewController::updateBars(long page) {
    mainToolbar_->setBookmarkState(document_->bookmarks().containsIndex(uint64_t(page)));
    mainPagebar_->updatePagebar();
}

// Returns the neighbouring pages to their unzoomed state, so a page left while enlarged is met at
// normal size later.
void ReaderViewController::resetOtherZooms(long page) {
    for (auto& [p, v] : contentViews_)
        if (p != page)
            v->zoomResetAnimated(false);
}

// Refits everything after a change of size: content size, frames of the existing page views, then
// the offset.
void ReaderViewController::updateContentViews(ui::ScrollView* s) {
    updateContentSize(s);
    for (auto& [page, v] : contentViews_)
        v->setFrame(slotFrame(s, page));
    // The old offset belongs to the old width. Page 3 lies at 656 with a width of 328 but at 976
    // with 488, so it is computed anew from the current page.
    double x = s->bounds().width() * double(currentPage_ - 1);
    if (s->contentOffset().x != x || s->contentOffset().y != 0)
        s->setContentOffset(ui::Point{x, 0});
    updateBars(currentPage_);
}

// Expects a page that has no view yet; layoutContentViews passes just the missing ones.
void ReaderViewController::addContentViewPage(ui::ScrollView* s, long page) {
    auto v = std::make_shared<reader::ContentView>(slotFrame(s, page), document_->filePath(), page,
                                                   document_->password());
    v->setMessage(std::static_pointer_cast<reader::ContentViewDelegate>(sharedAs<ReaderViewController>()));
    // The map entry is what later finds the view for taps, zoom and removal, so it must go in
    // together with the subview.
    contentViews_[page] = v;
    addedPages.push_back(page);
    s->addSubview(v);
    v->showPageThumbFileURLPagePasswordGuid(document_->filePath(), page, document_->password(),
                                            document_->guid());
}

// Keeps views for the visible pages and one neighbour on each side, creating what is missing and
// removing the rest.
void ReaderViewController::layoutContentViews(ui::ScrollView* s) {
    double w = s->bounds().width(), x = s->contentOffset().x;
    // Before the first layout, or with no width, there is no page to place.
    if (w <= 0 || maximumPage_ < 1)
        return;
    // x / w is the zero-based index of the leftmost page, which equals the number of the page
    // before it. With a width of 328 and an offset of 656, page 3 is in view: first is 2 and last
    // is 2 + 2 = 4. Halfway to the next page, at 700, last becomes 5.
    long first = std::max(minimumPage_, long(x / w));
    long last = std::min(maximumPage_, long((x + w - 1) / w) + 2);
    std::vector<long> wanted;
    for (long p = first; p <= last; ++p)
        wanted.push_back(p);
    // Pages that already have a view are struck from the wanted list, so what remains afterwards
    // is what must be created. erase returns the next iterator, hence no increment in that branch.
    for (auto it = contentViews_.begin(); it != contentViews_.end();) {
        auto found = std::find(wanted.begin(), wanted.end(), it->first);
        if (found != wanted.end()) {
            wanted.erase(found);
            ++it;
        } else {
            it->second->removeFromSuperview();
            it = contentViews_.erase(it);
        }
    }
    // The page in view is created first. For 2, 3 and 4 the order is 3, 4, 2; after a jump to the
    // end of 10 pages, 10 comes before 9. Other cases keep rising order, which on page 1 is
    // already right.
    std::vector<long> order = wanted;
    if (wanted.size() == 3)
        order = {wanted[1], wanted[2], wanted[0]};
    else if (wanted.size() == 2 && maximumPage_ >= 3 && wanted[1] == maximumPage_)
        order = {wanted[1], wanted[0]};
    for (long p : order)
        addContentViewPage(s, p);
}

// Makes the page where the scroll came to rest the current one. Swipes arrive here through
// deceleration, the increment and decrement methods through the end of their animation.
void ReaderViewController::handleScrollViewDidEnd(ui::ScrollView* s) {
    double w = s->bounds().width();
    if (w <= 0)
        return;
    // The offset divided by the width is zero-based: 656 / 328 + 1 is page 3.
    long page = long(s->contentOffset().x / w) + 1;
    if (page == currentPage_ || page < minimumPage_ || page > maximumPage_)
        return;
    currentPage_ = page;
    document_->setPageNumber(page);
    resetOtherZooms(page);
    updateBars(page);
}

// Jumps without animation. A page out of range or already current is ignored, so callers can pass
// on page numbers unchecked.
void ReaderViewController::showDocumentPage(long page) {
    if (page == currentPage_ || page < minimumPage_ || page > maximumPage_)
        return;
    // Set before the offset moves, so that a scroll end for the same page finds nothing left to
    // do.
    currentPage_ = page;
    document_->setPageNumber(page);
    double x = theScrollView_->bounds().width() * double(page - 1);
    // Moving the offset reaches layoutContentViews through scrollViewDidScroll. When the offset
    // already fits, as for page 1 on first showing, no scroll follows and the layout is called
    // directly.
    if (theScrollView_->contentOffset().x != x || theScrollView_->contentOffset().y != 0)
        theScrollView_->setContentOffset(ui::Point{x, 0});
    else
        layoutContentViews(theScrollView_.get());
    resetOtherZooms(page);
    updateBars(page);
}

void ReaderViewController::showDocument() {
    // The content must have its full width before the jump, or the offset would point past its
    // end.
    updateContentSize(theScrollView_.get());
    showDocumentPage(document_->pageNumber());
    document_->setLastOpen(ns::Date());
}

// Starts the animated scroll and leaves the current page alone; handleScrollViewDidEnd updates it
// when the animation ends. Does nothing on the first page or with a single page.
void ReaderViewController::decrementPageNumber() {
    if (minimumPage_ < maximumPage_ && currentPage_ != minimumPage_) {
        ui::Point o = theScrollView_->contentOffset();
        theScrollView_->setContentOffsetAnimated(ui::Point{o.x - theScrollView_->bounds().width(), o.y},
                                                 true);
    }
}

void ReaderViewController::incrementPageNumber() {
    if (minimumPage_ < maximumPage_ && currentPage_ != maximumPage_) {
        ui::Point o = theScrollView_->contentOffset();
        theScrollView_->setContentOffsetAnimated(ui::Point{o.x + theScrollView_->bounds().width(), o.y},
                                                 true);
    }
}

void ReaderViewController::scrollViewDidScroll(ui::ScrollView& s) {
    // Silent during a rotation, when offset and width may belong to different sizes and would
    // select the wrong pages.
    if (!ignoreDidScroll_)
        layoutContentViews(&s);
}

void ReaderViewController::scrollViewDidEndDecelerating(ui::ScrollView& s) {
    handleScrollViewDidEnd(&s);
}

void ReaderViewController::scrollViewDidEndScrollingAnimation(ui::ScrollView& s) {
    handleScrollViewDidEnd(&s);
}

// Takes touches that land on a scroll view and refuses those on the bars and their buttons, so a
// button press does not also turn a page. A touch without a view is refused too.
bool ReaderViewController::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer*, ui::Touch* touch) {
    return touch && dynamic_cast<ui::ScrollView*>(touch->view().get()) != nullptr;
}

void ReaderViewController::handleSingleTap(ui::GestureRecognizer* recognizer) {
    if (recognizer->state() != ui::GestureRecognizerState::Ended)
        return;
    ui::Rect b = view()->bounds();
    ui::Point t = recognizer->locationInView(view().get());
    // Inset at the sides alone, so the middle runs the full height. With a width of 320, x from 60
    // up to 260 is middle, less turns back and 260 or more turns forward.
    ui::Rect middle = ui::Rect(b.minX() + edgeStrip, b.minY(), b.width() - 2 * edgeStrip, b.height());
    if (middle.containsPoint(t)) {
        auto it = contentViews_.find(currentPage_);
        reader::LinkTarget target;
        if (it != contentViews_.end())
            target = it->second->processSingleTap(recognizer);
        // A link under the tap takes precedence; the bars come back when the tap met neither an
        // address nor a page link.
        if (target.kind == reader::LinkTarget::Kind::URL) {
            if (auto address = openableAddressForLink(target.url))
                ui::Application::sharedApplication().openURL(*address);
            else
                ns::Log("Reader: a link of a scheme the reader does not open was not opened: %@", target.url);
        } else if (target.kind == reader::LinkTarget::Kind::Page) {
            showDocumentPage(target.page);
        } else if (ns::Date().timeIntervalSinceDate(lastHideTime_) > barsReturnInterval &&
                   (mainToolbar_->alpha() < 1 || mainPagebar_->alpha() < 1)) {
            // The return interval of 0.75 is longer than the toolbar's fade of 0.25, so its hidden
            // flag is set by now and showToolbar does not return early.
            mainToolbar_->showToolbar();
            mainPagebar_->showPagebar();
        }
        return;
    }
    if (t.x >= b.maxX() - edgeStrip)
        incrementPageNumber();
    else if (t.x < b.minX() + edgeStrip)
        decrementPageNumber();
}

void ReaderViewController::handleDoubleTap(ui::GestureRecognizer* recognizer) {
    if (recognizer->state() != ui::GestureRecognizerState::Ended)
        return;
    ui::Rect b = view()->bounds();
    ui::Point t = recognizer->locationInView(view().get());
    // Inset on all four sides, unlike the single tap. In a 320 by 480 view a double tap at (160,
    // 30) neither zooms nor turns the page.
    if (b.insetBy(edgeStrip, edgeStrip).containsPoint(t)) {
        auto it = contentViews_.find(currentPage_);
        if (it == contentViews_.end())
            return;
        // Two fingers zoom out, one finger zooms in.
        if (recognizer->numberOfTouches() >= 2)
            it->second->zoomDecrement(recognizer);
        else
            it->second->zoomIncrement(recognizer);
        return;
    }
    if (t.x >= b.maxX() - edgeStrip)
        incrementPageNumber();
    else if (t.x < b.minX() + edgeStrip)
        decrementPageNumber();
}

void ReaderViewController::contentViewTouchesBegan(reader::ContentView*, const ui::TouchSet& touches) {
    // With both bars already faded there is nothing to hide, and the hide time must not be
    // renewed, or a tap could not bring the bars back.
    if (mainToolbar_->alpha() <= 0 && mainPagebar_->alpha() <= 0)
        return;
    // A single finger outside the inset area leaves the bars alone, so turning pages at the edge
    // does not hide them. Several fingers hide them wherever they land.
    if (touches.size() == 1) {
        ui::Point p = ui::anyObject(touches)->locationInView(view().get());
        if (!view()->bounds().insetBy(edgeStrip, edgeStrip).containsPoint(p))
            return;
    }
    mainToolbar_->hideToolbar();
    mainPagebar_->hidePagebar();
    // The touch that hides the bars may end as a single tap; this time keeps handleSingleTap from
    // showing them again at once.
    lastHideTime_ = ns::Date();
}

void ReaderViewController::tappedInToolbarDoneButton(ReaderMainToolbar*, ui::Button*) {
    closeDocument();
}

void ReaderViewController::tappedInToolbarThumbsButton(ReaderMainToolbar*, ui::Button*) {
    // The thumbnails screen reports back through thumbsViewControllerGotoPage and
    // dismissThumbsViewController.
    auto thumbs = ThumbsViewController::initWithReaderDocument(document_);
    if (!thumbs)
        return;
    thumbs->setTitle(title());
    thumbs->setDelegate(
        std::static_pointer_cast<ThumbsViewControllerDelegate>(sharedAs<ReaderViewController>()));
    presentViewControllerAnimatedCompletion(thumbs, false, nullptr);
}

// Open-in, print and e-mail: the toolbar offers no button for them. The open-in menu and the
// print panel have no counterpart here; they log what they would offer.
void ReaderViewController::tappedInToolbarExportButton(ReaderMainToolbar*, ui::Button*) {
    ns::Log("Reader: no open-in menu for %@", document_->fileName());
}

void ReaderViewController::tappedInToolbarPrintButton(ReaderMainToolbar*, ui::Button*) {
    ns::Log("Reader: printing is not available for %@", document_->fileName());
}

void ReaderViewController::tappedInToolbarEmailButton(ReaderMainToolbar*, ui::Button*) {}

void ReaderViewController::tappedInToolbarMarkButton(ReaderMainToolbar*, ui::Button*) {
    auto page = uint64_t(currentPage_);
    // Read before the change, so that its opposite is the new state for the button. The bookmark
    // reaches the disk with the next archiving, on resigning or closing.
    bool marked = document_->bookmarks().containsIndex(page);
    if (marked)
        document_->bookmarks().removeIndex(page);
    else
        document_->bookmarks().addIndex(page);
    mainToolbar_->setBookmarkState(!marked);
}

void ReaderViewController::mailComposeControllerDidFinishWithResultError(
    ui::MailComposeViewController& controller, ui::MailComposeResult, const std::shared_ptr<ns::Error>&) {
    controller.dismissViewControllerAnimatedCompletion(true, nullptr);
}

void ReaderViewController::pagebarGotoPage(reader::MainPagebar*, long page) {
    showDocumentPage(page);
}

void ReaderViewController::thumbsViewControllerGotoPage(ThumbsViewController*, long page) {
    showDocumentPage(page);
}

void ReaderViewController::dismissThumbsViewController(ThumbsViewController*) {
    dismissViewControllerAnimatedCompletion(false, nullptr);
}

// First of three rotation steps: this one stops page layout, the next refits the frames, and
// didRotateFromInterfaceOrientation starts layout again.
void ReaderViewController::willRotateToInterfaceOrientationDuration(long, double) {
    ignoreDidScroll_ = true;
}

void ReaderViewController::willAnimateRotationToInterfaceOrientationDuration(long, double) {
    // Skipped while no document has been shown, since showDocument sets the content size itself.
    if (theScrollView_ &&
        (theScrollView_->contentSize().width != 0 || theScrollView_->contentSize().height != 0)) {
        ui::Rect b = view()->bounds();
        theScrollView_->setFrame(
            ui::Rect(b.minX() - scrollViewOutset_, b.minY(), b.width() + 2 * scrollViewOutset_, b.height()));
        mainToolbar_->setFrame(ui::Rect(b.minX(), b.minY(), b.width(), barHeight));
        mainPagebar_->setFrame(ui::Rect(b.minX(), b.height() - barHeight, b.width(), barHeight));
        updateContentViews(theScrollView_.get());
        // The new size is already dealt with, so viewWillAppear need not lay out again.
        lastAppearSize_ = ui::Size{};
    }
}

void ReaderViewController::didRotateFromInterfaceOrientation(long) {
    ignoreDidScroll_ = false;
}

// Saves here as well as on closing, because the application may end without closeDocument being
// called.
void ReaderViewController::applicationWillResign() {
    document_->archiveDocumentProperties();
}

// Saves first, then cancels pending work before releasing the documents that work uses.
void ReaderViewController::closeDocument() {
    document_->archiveDocumentProperties();
    auto& queue = reader::ThumbQueue::sharedInstance();
    queue.cancelOperationsWithGUID(document_->guid());
    // The page renders, keyed by the file, and the open document the queue keeps for them.
    queue.cancelOperationsWithGUID(document_->filePath());
    queue.releaseDocuments();
    reader::releaseSharedPDFDocument();
    reader::ThumbCache::sharedInstance().removeAllObjects();
    // Comes last, as the delegate may let go of this controller in response.
    if (auto d = delegate(); d && d->respondsToDismissReaderViewController())
        d->dismissReaderViewController(this);
}

void ReaderViewController::showHUD() {
    showHUD(ns::Bundle::mainBundle().localizedStringForKeyValueTable("strlocUpdating", "", ""));
}

// Lays the overlay over the whole controller view; the version without an argument passes a
// localized text.
void ReaderViewController::showHUD(const std::string& text) {
    overlay_.show(*view(), text);
}

void ReaderViewController::showHudNow() {
    overlay_.showNow();
}

void ReaderViewController::hideHUD() {
    hideHUDWithDuration(0.3f);
}

void ReaderViewController::hideHUDWithDuration(float duration) {
    overlay_.hideWithDuration(duration);
}
