/*
 * Draws one media item and keeps the page in step with its downloads. The state lives in MyMedia:
 * updateLeft derives the thumbnail area from it, and updateRight the button and the progress bar.
 * viewWillAppear draws both, viewDidAppear starts observing the download notifications and
 * viewDidDisappear stops; a notification for this item runs one of the two again. Download blocks
 * and observers hold the page weakly, so a running download doesn't keep it alive.
 */
#include "MySlideShowMediaPageViewController.h"

#include "MyAppColors.h"
#include "MyLocalizedText.h"
#include "MyMedia.h"
#include "MySlideShowMediaViewController.h"
#include "UIView+Additions.h"
#include "foundation/Error.h"
#include "foundation/NotificationCenter.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayoutBindings.h"
#include "ui/ProgressView.h"

MySlideShowMediaPageViewController::MySlideShowMediaPageViewController(
    std::shared_ptr<MyMedia> media, std::weak_ptr<MySlideShowMediaViewController> slideshow)
    : _media(std::move(media)), _myPageViewController(std::move(slideshow)) {
    setTitle("");
}

MySlideShowMediaPageViewController::~MySlideShowMediaPageViewController() {
    // Needed for a page that is destroyed while it still observes, without a disappearance first.
    removeObservers();
}

std::shared_ptr<MySlideShowMediaPageViewController>
MySlideShowMediaPageViewController::initWithWithPageController(
    std::shared_ptr<MyMedia> media, const std::shared_ptr<MySlideShowMediaViewController>& slideshow) {
    return std::make_shared<MySlideShowMediaPageViewController>(std::move(media), slideshow);
}

const ui::LayoutBindings* MySlideShowMediaPageViewController::layoutBindings() const {
    using Page = MySlideShowMediaPageViewController;
    // The button and the thumbnail act alike: thumbnailButtonPressed only forwards to
    // actionButtonPressed.
    static const ui::LayoutBindings table{
        ui::outlet("thumbnailLoader", &Page::thumbnailLoader),
        ui::outlet("thumbnailImage", &Page::thumbnailImage),
        ui::outlet("name", &Page::name),
        ui::outlet("actionButton", &Page::actionButton),
        ui::outlet("progressView", &Page::progressView),
        ui::action("actionButtonPressed:", &Page::actionButtonPressed),
        ui::action("thumbnailButtonPressed:", &Page::thumbnailButtonPressed),
    };
    return &table;
}

void MySlideShowMediaPageViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    updateView();
    if (auto bar = progressView.lock())
        bar->setProgressTintColor(MyAppColors::instance()->colorProgressBar());
    if (auto label = name.lock())
        label->setTextColor(MyAppColors::instance()->colorPagesText());
}

void MySlideShowMediaPageViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    addObservers();
}

void MySlideShowMediaPageViewController::viewDidDisappear(bool animated) {
    ui::ViewController::viewDidDisappear(animated);
    removeObservers();
}

void MySlideShowMediaPageViewController::updateView() {
    if (auto button = actionButton.lock())
        button->layer()->setCornerRadius(5);
    if (auto label = name.lock())
        label->setText(_media->name().value_or(""));
    // Passing true lets a page that is about to appear fetch a missing thumbnail by itself.
    updateLeft(true);
    updateRight();
    // The index must have been set with setIndex by now, or the slideshow is told page 0.
    if (auto slideshow = myPageViewController())
        slideshow->updatePageIndex(_index);
}

void MySlideShowMediaPageViewController::showThumbnailLoading() {
    // The old picture is cleared first, so the loader doesn't spin on top of it.
    if (auto image = thumbnailImage.lock())
        image->setImage(nullptr);
    if (auto loader = thumbnailLoader.lock()) {
        loader->setHidden(false);
        loader->startAnimating();
    }
}

void MySlideShowMediaPageViewController::hideThumbnailLoader() {
    if (auto loader = thumbnailLoader.lock()) {
        loader->stopAnimating();
        loader->setHidden(true);
    }
}

void MySlideShowMediaPageViewController::showThumbnail(const std::shared_ptr<ui::Image>& thumbnail) {
    hideThumbnailLoader();
    if (auto image = thumbnailImage.lock())
        image->setImage(thumbnail);
}

// The cases are tried in order: a thumbnail at hand is shown, a running download shows the loader,
// and only then may a new download begin, if start is true. Notification handlers pass false;
// otherwise the error notification of a failed download would start the next attempt, and a
// lasting failure could repeat without end.
void MySlideShowMediaPageViewController::updateLeft(bool start) {
    if (auto thumbnail = _media->thumbnailImage()) {
        showThumbnail(thumbnail);
        return;
    }
    if (_media->isThumbnailDownloading()) {
        showThumbnailLoading();
        return;
    }
    if (!start)
        return;
    std::weak_ptr<MySlideShowMediaPageViewController> weakSelf =
        sharedAs<MySlideShowMediaPageViewController>();
    auto completion = [weakSelf](std::optional<ns::Data>, const std::shared_ptr<ns::Error>&) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Success is judged by whether the item now has a thumbnail, so the block leaves its data
        // and error arguments unused.
        if (auto thumbnail = self->_media->thumbnailImage()) {
            self->showThumbnail(thumbnail);
        } else {
            UIViewAdditions::alertWithTitleWithMessage(
                MyLocalizedText::localizedOrEmpty("strlocAlertErrorTitle"),
                MyLocalizedText::localizedOrEmpty("strlocDownloadError"));
        }
    };
    // The loader spins only while a download runs: an item without address gets the alert alone.
    if (_media->downloadAndSaveThumbnailWithBlockWithProgress(completion, [](int32_t) {}))
        showThumbnailLoading();
    else if (!_media->isThumbnailDownloading())
        hideThumbnailLoader();
}

// Available data takes precedence over a running download: the button then offers to open the item
// and the bar is hidden. The other two states share the download colours and differ in the title
// and in whether the bar shows. The title's key is chosen on the way and applied once at the end.
void MySlideShowMediaPageViewController::updateRight() {
    auto colors = MyAppColors::instance();
    auto button = actionButton.lock();
    auto bar = progressView.lock();
    const char* key = "strlocDownload";
    if (_media->isDataAvailable()) {
        key = "strlocVisualize";
        if (bar)
            bar->setHidden(true);
        if (button) {
            button->setBackgroundColor(colors->colorButtonOpenMediaBackground());
            button->setTitleColorForState(colors->colorButtonOpenMediaText(), ui::ControlState::Normal);
        }
    } else {
        if (_media->isDataDownloading()) {
            key = "strlocDownloading";
            if (bar) {
                bar->setHidden(false);
                // The bar takes a fraction, so 45 percent becomes 0.45; an unknown percentage
                // counts as 0.
                bar->setProgressAnimated(float(_media->dataDownloadedPercentage().value_or(0)) / 100.0f,
                                         true);
            }
        } else if (bar) {
            bar->setHidden(true);
        }
        if (button) {
            button->setBackgroundColor(colors->colorButtonDownloadBackground());
            button->setTitleColorForState(colors->colorButtonDownloadText(), ui::ControlState::Normal);
        }
    }
    if (button)
        button->setTitleForState(MyLocalizedText::localizedOrEmpty(key), ui::ControlState::Normal);
}

void MySlideShowMediaPageViewController::addObservers() {
    auto& center = ns::NotificationCenter::defaultCenter();
    std::weak_ptr<MySlideShowMediaPageViewController> weakSelf =
        sharedAs<MySlideShowMediaPageViewController>();
    // Each observation reacts only to this page's item, and holds the page weakly.
    auto observe = [&](std::shared_ptr<ns::ObserverToken>& token, const std::string& name, bool data) {
        // An earlier observation is removed before its token is overwritten. Otherwise a second
        // addObservers would leave a registration that no token reaches, and its block would go on
        // running beside the new one.
        if (token)
            center.removeObserver(token);
        // No sender is given, so the block receives the events of other items too and has to sort
        // them out by id.
        token = center.addObserverForNameObjectQueueUsingBlock(
            name, nullptr, nullptr, [weakSelf, data](const ns::Notification& n) {
                auto self = weakSelf.lock();
                if (!self)
                    return;
                // The item's id is expected as a string under "object01"; a notification without
                // it, or with another id, is ignored. An item that has no id is compared as an
                // empty string.
                auto id = n.userInfo.find("object01");
                if (id == n.userInfo.end() || !id->second.isString() ||
                    id->second.asString() != self->_media->entityID().value_or(""))
                    return;
                // data is true for the three events of the media itself and false for the three of
                // its thumbnail.
                if (data)
                    self->updateRight();
                else
                    self->updateLeft(false);
            });
    };
    // Completion, error and progress can share one handler because the redraw reads the new state
    // from the item, not from the notification.
    observe(observerDownloadComplete, "EVENT_DOWNLOAD_MEDIA_DATA_COMPLETE", true);
    observe(observerDownloadError, "EVENT_DOWNLOAD_MEDIA_DATA_ERROR", true);
    observe(observerDownloadPercentChange, "EVENT_DOWNLOAD_MEDIA_DATA_PERCENT_CHANGE", true);
    observe(observerThumbnailDownloadComplete, "EVENT_DOWNLOAD_MEDIA_THUMBNAIL_COMPLETE", false);
    observe(observerThumbnailDownloadError, "EVENT_DOWNLOAD_MEDIA_THUMBNAIL_ERROR", false);
    observe(observerThumbnailDownloadPercentChange, "EVENT_DOWNLOAD_MEDIA_THUMBNAIL_PERCENT_CHANGE", false);
}

// Tokens that were never registered are null and skipped, so this also works for a page that never
// appeared.
void MySlideShowMediaPageViewController::removeObservers() {
    auto& center = ns::NotificationCenter::defaultCenter();
    for (auto* token : {&observerDownloadComplete, &observerDownloadError, &observerDownloadPercentChange,
                        &observerThumbnailDownloadComplete, &observerThumbnailDownloadError,
                        &observerThumbnailDownloadPercentChange})
        if (*token)
            center.removeObserver(*token);
}

void MySlideShowMediaPageViewController::actionButtonPressed(ui::Control*) {
    if (_media->isDataAvailable()) {
        // Opening needs the slideshow; if it is already gone, the tap does nothing.
        if (auto slideshow = myPageViewController())
            _media->open(slideshow);
        return;
    }
    std::weak_ptr<MySlideShowMediaPageViewController> weakSelf =
        sharedAs<MySlideShowMediaPageViewController>();
    // The first block runs at the end of the download, the second as it progresses. Each locks the
    // page again, since it may have been destroyed in the meantime.
    bool started = _media->downloadAndSaveWithBlockWithProgress(
        [weakSelf](std::optional<ns::Data>, const std::shared_ptr<ns::Error>& error) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (error)
                UIViewAdditions::alertWithTitleWithMessage(
                    MyLocalizedText::localizedOrEmpty("strlocDownloadError"), error->localizedDescription());
            // Runs after success and failure alike: the item's state decides whether the button
            // now opens the item or offers the download again.
            self->updateRight();
        },
        [weakSelf](int32_t percentage) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (auto button = self->actionButton.lock())
                button->setTitleForState(MyLocalizedText::localizedOrEmpty("strlocDownloading"),
                                         ui::ControlState::Normal);
            // The percentage comes as an argument, so the bar is set without asking the item: 30
            // moves it to 0.3. It is also made visible here, as it is hidden while no download
            // runs.
            if (auto bar = self->progressView.lock()) {
                bar->setHidden(false);
                bar->setProgressAnimated(float(percentage) / 100.0f, true);
            }
        });
    // Set back without animation, so the bar doesn't visibly run backwards from an earlier
    // download's value.
    if (started)
        if (auto bar = progressView.lock())
            bar->setProgressAnimated(0, false);
}

void MySlideShowMediaPageViewController::showHUD() {
    // Picks the overload that takes a text, which hands it to the overlay.
    showHUD(MyLocalizedText::localizedOrEmpty("strlocLoading"));
}
