#pragma once
// The reader screen: one document page by page in a horizontal pager, full screen, with the
// top toolbar and the page bar. Edge strips turn pages, the middle follows links or brings
// the bars back, double taps zoom. Its state is saved on close and whenever the application
// will resign active or terminate.

#include "MyProgressOverlay.h"
#include "ReaderMainToolbar.h"
#include "ThumbsViewController.h"
#include "foundation/Date.h"
#include "reader/ContentView.h"
#include "reader/MainPagebar.h"
#include "ui/GestureRecognizerDelegate.h"
#include "ui/MailComposeViewController.h"
#include "ui/ScrollView.h"
#include "ui/ScrollViewDelegate.h"
#include "ui/ViewController.h"

#include <map>
#include <memory>
#include <optional>

class ReaderDocument;
class ReaderViewController;

namespace ns {
class Timer;
class ObserverToken;
} // namespace ns

class ReaderViewControllerDelegate {
public:
    virtual ~ReaderViewControllerDelegate() = default;
    virtual void dismissReaderViewController(ReaderViewController*) {}
    // Whether the delegate answers dismissReaderViewController.
    virtual bool respondsToDismissReaderViewController() const { return true; }
};

class ReaderViewController : public ui::ViewController,
                             public ReaderMainToolbarDelegate,
                             public reader::MainPagebarDelegate,
                             public reader::ContentViewDelegate,
                             public ThumbsViewControllerDelegate,
                             public ui::ScrollViewDelegate,
                             public ui::GestureRecognizerDelegate,
                             public ui::MailComposeViewControllerDelegate {
public:
    // The screen, or nothing without a document.
    static std::shared_ptr<ReaderViewController>
    initWithReaderDocument(const std::shared_ptr<ReaderDocument>& document);
    ~ReaderViewController() override;

    std::shared_ptr<ReaderViewControllerDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(std::weak_ptr<ReaderViewControllerDelegate> d) { _delegate = std::move(d); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload();
    bool prefersStatusBarHidden() const { return true; }
    bool shouldAutorotateToInterfaceOrientation(long) override { return true; }

    void updateContentSize(ui::ScrollView* scrollView);
    void updateContentViews(ui::ScrollView* scrollView);
    void addContentViewPage(ui::ScrollView* scrollView, long page);
    void layoutContentViews(ui::ScrollView* scrollView);
    void handleScrollViewDidEnd(ui::ScrollView* scrollView);
    void showDocumentPage(long page);
    void showDocument();
    void decrementPageNumber();
    void incrementPageNumber();
    void closeDocument();

    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;

    void handleSingleTap(ui::GestureRecognizer* recognizer);
    void handleDoubleTap(ui::GestureRecognizer* recognizer);
    bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer* recognizer, ui::Touch* touch) override;
    void contentViewTouchesBegan(reader::ContentView* contentView, const ui::TouchSet& touches) override;

    void tappedInToolbarDoneButton(ReaderMainToolbar* toolbar, ui::Button* button) override;
    void tappedInToolbarThumbsButton(ReaderMainToolbar* toolbar, ui::Button* button) override;
    void tappedInToolbarExportButton(ReaderMainToolbar* toolbar, ui::Button* button) override;
    void tappedInToolbarPrintButton(ReaderMainToolbar* toolbar, ui::Button* button) override;
    void tappedInToolbarEmailButton(ReaderMainToolbar* toolbar, ui::Button* button) override;
    void tappedInToolbarMarkButton(ReaderMainToolbar* toolbar, ui::Button* button) override;
    // Dismisses the composer, animated.
    void mailComposeControllerDidFinishWithResultError(ui::MailComposeViewController& controller,
                                                       ui::MailComposeResult result,
                                                       const std::shared_ptr<ns::Error>& error) override;
    void pagebarGotoPage(reader::MainPagebar* pagebar, long page) override;
    void thumbsViewControllerGotoPage(ThumbsViewController* viewController, long page) override;
    void dismissThumbsViewController(ThumbsViewController* viewController) override;

    void willRotateToInterfaceOrientationDuration(long orientation, double duration) override;
    void willAnimateRotationToInterfaceOrientationDuration(long orientation, double duration) override;
    void didRotateFromInterfaceOrientation(long orientation) override;
    void applicationWillResign();

    // The progress overlay pattern; nothing in the reader asks for it.
    void showHUD();
    void showHUD(const std::string& text);
    void showHudNow();
    void hideHUD();
    void hideHUDWithDuration(float duration);

    // The address a link opens: web, mail and telephone addresses only (http, https, mailto and
    // tel), a "www" address without scheme with https; nothing for any other scheme (file,
    // javascript, data...).
    static std::optional<std::string> openableAddressForLink(const std::string& link);

    // For tests and scripts.
    std::shared_ptr<ReaderDocument> document() const { return document_; }
    long currentPage() const { return currentPage_; }
    long maximumPage() const { return maximumPage_; }
    const std::map<long, std::shared_ptr<reader::ContentView>>& contentViews() const { return contentViews_; }
    // The pages in the order their views were added since the last clear.
    std::vector<long> addedPages;
    std::shared_ptr<ReaderMainToolbar> mainToolbar() const { return mainToolbar_; }
    std::shared_ptr<reader::MainPagebar> mainPagebar() const { return mainPagebar_; }
    std::shared_ptr<ui::ScrollView> scrollView() const { return theScrollView_; }

private:
    ui::Rect slotFrame(ui::ScrollView* scrollView, long page) const;
    void resetOtherZooms(long page);
    void updateBars(long page);

    std::shared_ptr<ReaderDocument> document_;
    std::shared_ptr<ui::ScrollView> theScrollView_;
    std::shared_ptr<ReaderMainToolbar> mainToolbar_;
    std::shared_ptr<reader::MainPagebar> mainPagebar_;
    std::map<long, std::shared_ptr<reader::ContentView>> contentViews_;
    long userInterfaceIdiom_ = 0;
    long currentPage_ = 0;
    long minimumPage_ = 1;
    long maximumPage_ = 0;
    double scrollViewOutset_ = 4;
    ui::Size lastAppearSize_;
    ns::Date lastHideTime_;
    bool ignoreDidScroll_ = false;
    MyProgressOverlay overlay_; // hud and timer
    std::weak_ptr<ReaderViewControllerDelegate> _delegate;
    std::vector<std::shared_ptr<ns::ObserverToken>> observers_;
};
