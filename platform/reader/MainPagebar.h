#pragma once
// The page bar at the bottom of the reader: the page number and a slider track; a tap on
// the track chooses the page at that place.

#include "reader/DocumentInfo.h"
#include "reader/ToolbarView.h"
#include "ui/Label.h"

#include <memory>

namespace reader {

class MainPagebar;

class MainPagebarDelegate {
public:
    virtual ~MainPagebarDelegate() = default;
    virtual void pagebarGotoPage(MainPagebar* pagebar, long page) = 0;
};

class MainPagebar : public ToolbarView {
public:
    MainPagebar(const ui::Rect& frame, std::shared_ptr<DocumentInfo> document);
    static std::shared_ptr<MainPagebar> initWithFrameDocument(const ui::Rect& frame,
                                                              std::shared_ptr<DocumentInfo> document);

    std::shared_ptr<MainPagebarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MainPagebarDelegate> d) { delegate_ = std::move(d); }

    // Shows the document's current page.
    void updatePagebar();
    void hidePagebar();
    void showPagebar();
    const std::string& pageText() const { return text_; }
    // The page a tap at x (in the bar's coordinates) chooses on the track.
    long pageAtX(double x) const;
    void trackTapped(ui::GestureRecognizer* recognizer);

    void layoutSubviews() override;

private:
    std::weak_ptr<DocumentInfo> document_;
    std::weak_ptr<MainPagebarDelegate> delegate_;
    std::shared_ptr<ui::Label> label_;
    std::shared_ptr<ui::View> track_;
    std::shared_ptr<ui::View> thumb_;
    std::string text_;
};

} // namespace reader
