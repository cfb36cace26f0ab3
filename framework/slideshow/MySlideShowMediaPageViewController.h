#pragma once

#include "MyProgressOverlay.h"
#include "ui/ViewController.h"

#include <memory>

class MyMedia;
class MySlideShowMediaViewController;
namespace ns {
class ObserverToken;
}
namespace ui {
class ActivityIndicatorView;
class Button;
class Control;
class Image;
class ImageView;
class Label;
class ProgressView;
} // namespace ui

// One page of the media slideshow: the item's thumbnail (with a loader while it comes),
// its name, and one button that downloads the item or, once its data is there, opens
// it. From its appearance to its disappearance the page follows its own item's
// download notifications, also for downloads that another screen started.
class MySlideShowMediaPageViewController : public ui::ViewController {
public:
    MySlideShowMediaPageViewController(std::shared_ptr<MyMedia> media,
                                       std::weak_ptr<MySlideShowMediaViewController> slideshow);
    ~MySlideShowMediaPageViewController() override;
    static std::shared_ptr<MySlideShowMediaPageViewController>
    initWithWithPageController(std::shared_ptr<MyMedia> media,
                               const std::shared_ptr<MySlideShowMediaViewController>& slideshow);

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void updateView();
    void updateLeft(bool start);
    void updateRight();
    void addObservers();
    void removeObservers();
    void actionButtonPressed(ui::Control* sender);
    void thumbnailButtonPressed(ui::Control* sender) { actionButtonPressed(sender); }

    // The progress overlay ("strlocLoading" by default); nothing here calls it.
    void showHUD();
    void showHUD(const std::string& text) { _overlay.show(*view(), text); }
    void showHudNow() { _overlay.showNow(); }
    void hideHUD() { hideHUDWithDuration(0.3f); }
    void hideHUDWithDuration(float duration) { _overlay.hideWithDuration(duration); }

    const std::shared_ptr<MyMedia>& media() const { return _media; }
    // The slideshow that owns the page, held weakly: the slideshow's pager holds its pages.
    std::shared_ptr<MySlideShowMediaViewController> myPageViewController() const {
        return _myPageViewController.lock();
    }
    long index() const { return _index; }
    void setIndex(long index) { _index = index; }
    long totalPages() const { return _totalPages; }
    void setTotalPages(long total) { _totalPages = total; }
    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::ActivityIndicatorView> thumbnailLoader;
    std::weak_ptr<ui::ImageView> thumbnailImage;
    std::weak_ptr<ui::Label> name;
    std::weak_ptr<ui::Button> actionButton;
    std::weak_ptr<ui::ProgressView> progressView;

private:
    void showThumbnailLoading();
    void hideThumbnailLoader();
    // The loader hidden and the thumbnail shown.
    void showThumbnail(const std::shared_ptr<ui::Image>& thumbnail);

    MyProgressOverlay _overlay;
    std::shared_ptr<MyMedia> _media;
    std::weak_ptr<MySlideShowMediaViewController> _myPageViewController;
    std::shared_ptr<ns::ObserverToken> observerDownloadComplete, observerDownloadError,
        observerDownloadPercentChange, observerThumbnailDownloadComplete, observerThumbnailDownloadError,
        observerThumbnailDownloadPercentChange;
    long _index = 0;
    long _totalPages = 0;
};
