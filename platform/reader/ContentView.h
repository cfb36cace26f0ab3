#pragma once
// The page view: one page of a document, fitted into the view and rendered in the background,
// with the page's thumbnail shown until then. It zooms by steps and tells what a tap points
// at: a web address, a page or nothing.

#include "reader/ThumbView.h"
#include "ui/ScrollView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pdf {
struct Link;
}

namespace ui {
class GestureRecognizer;
}

namespace reader {

class ContentView;

class ContentViewDelegate {
public:
    virtual ~ContentViewDelegate() = default;
    virtual void contentViewTouchesBegan(ContentView* contentView, const ui::TouchSet& touches) = 0;
};

// What a tap on a page points at.
struct LinkTarget {
    enum class Kind { None, URL, Page };
    Kind kind = Kind::None;
    std::string url;
    long page = 0;
};

class ContentView : public ui::ScrollView {
public:
    ContentView(const ui::Rect& frame, const std::string& filePath, long page, const std::string& password);
    ~ContentView() override;

    std::shared_ptr<ContentViewDelegate> message() const { return message_.lock(); }
    void setMessage(std::weak_ptr<ContentViewDelegate> message) { message_ = std::move(message); }
    long page() const { return page_; }

    // Shows the page's thumbnail from the thumbnail cache until the page itself is rendered.
    void showPageThumbFileURLPagePasswordGuid(const std::string& filePath, long page,
                                              const std::string& password, const std::string& guid);
    // What lies under the recogniser's location; pages count from 1.
    LinkTarget processSingleTap(ui::GestureRecognizer* recognizer);
    LinkTarget linkTargetAtPoint(ui::Point pointInView);
    void zoomIncrement(ui::GestureRecognizer* recognizer);
    void zoomDecrement(ui::GestureRecognizer* recognizer);
    void zoomResetAnimated(bool animated);
    // Zoom steps double or halve the scroll view's zoom, between 1 and this.
    static constexpr double largestZoomScale = 4;

    // The rendered page (nothing until it has arrived) and its frame in the content.
    std::shared_ptr<ui::Image> pageImage() const;
    ui::Rect pageFrame() const;
    bool isShowingThumb() const;

    void setFrame(const ui::Rect& frame) override;
    void layoutSubviews() override;
    void touchesBeganWithEvent(const ui::TouchSet& touches, ui::Event* event) override;

private:
    struct ZoomDelegate;
    void render();
    ui::Rect fittedPageRect() const;

    std::string filePath_, password_;
    long page_;
    ui::Size pageSize_;
    std::vector<pdf::Link> links_;
    std::weak_ptr<ContentViewDelegate> message_;
    // What zooming scales: the page and its thumbnail.
    std::shared_ptr<ui::View> container_;
    std::shared_ptr<ZoomDelegate> zoomDelegate_;
    std::shared_ptr<ThumbView> thumbView_;
    std::shared_ptr<ui::ImageView> pageView_;
    // Expires with the view: a page rendered after the view has gone is dropped.
    std::shared_ptr<bool> alive_;
    // The page's render job, cancelled when the view goes.
    uint64_t renderOperation_ = 0;
};

} // namespace reader
