#pragma once
// The PDF kit's reader screen: one page at a time, rendered to fit, with a "Done"
// control that closes it and a page counter ("page 2 of 5"). A horizontal drag or a
// tap near the left or right edge (the outer fifth of the width) turns the page.
//
// The three settings are the kit's own: the automatic mode, whether rotation switches
// it, and the thumbnail slider; this reader keeps them and shows one page in every mode.

#include "pdfkit/DocumentManager.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Button;
class Label;
} // namespace ui

namespace pdfkit {

class PageView;

class ReaderViewController : public ui::ViewController {
public:
    explicit ReaderViewController(std::shared_ptr<DocumentManager> documentManager);
    static std::shared_ptr<ReaderViewController> initWithDocumentManager(std::shared_ptr<DocumentManager> manager);

    const std::shared_ptr<DocumentManager>& documentManager() const { return documentManager_; }
    bool autoModeOnRotation() const { return autoModeOnRotation_; }
    void setAutoModeOnRotation(bool on) { autoModeOnRotation_ = on; }
    int autoMode() const { return autoMode_; }
    void setAutoMode(int mode) { autoMode_ = mode; }
    bool thumbnailSlider() const { return thumbnailSlider_; }
    void setThumbnailSlider(bool on) { thumbnailSlider_ = on; }
    const std::string& documentIdentifier() const { return documentIdentifier_; }
    void setDocumentIdentifier(std::string identifier) { documentIdentifier_ = std::move(identifier); }

    // 0-based; out-of-range indexes are clamped.
    int currentPage() const { return page_; }
    void showPage(int index);
    void nextPage() { showPage(page_ + 1); }
    void previousPage() { showPage(page_ - 1); }
    // "Done": dismisses the reader, animated.
    void done();

    const std::shared_ptr<PageView>& pageView() const { return pageView_; }

    void loadView() override;
    void touchesBeganWithEvent(const ui::TouchSet& touches, ui::Event* event) override;
    void touchesEndedWithEvent(const ui::TouchSet& touches, ui::Event* event) override;

private:
    void updateCounter();

    std::shared_ptr<DocumentManager> documentManager_;
    bool autoModeOnRotation_ = false;
    int autoMode_ = 0;
    bool thumbnailSlider_ = false;
    std::string documentIdentifier_;
    int page_ = 0;
    std::shared_ptr<PageView> pageView_;
    std::shared_ptr<ui::Label> counter_;
    ui::Point touchStart_;
};

} // namespace pdfkit
