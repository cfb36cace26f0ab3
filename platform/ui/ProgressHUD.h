#pragma once
// The progress display overlay: a box with a spinner (or bar), a label text and a detail
// text over a view. While shown it takes the view's touches. Hiding keeps it in the view,
// hidden, unless it is told to remove itself.

#include "ui/View.h"

namespace ui {

class ProgressHUD : public View {
public:
    static constexpr double animationDuration = 0.3;

    explicit ProgressHUD(const Rect& frame);
    // A new overlay added to the view (covering it) and shown.
    static std::shared_ptr<ProgressHUD> showHUDAddedToAnimated(const std::shared_ptr<View>& view,
                                                               bool animated);
    // Hides the view's overlay, if it has one; answers whether it had.
    static bool hideHUDForViewAnimated(const std::shared_ptr<View>& view, bool animated);

    const std::string& labelText() const { return labelText_; }
    void setLabelText(std::string t) { labelText_ = std::move(t); }
    const std::string& detailsLabelText() const { return detailsLabelText_; }
    void setDetailsLabelText(std::string t) { detailsLabelText_ = std::move(t); }
    ProgressHUDMode mode() const { return mode_; }
    void setMode(ProgressHUDMode m) { mode_ = m; }
    float progress() const { return progress_; }
    void setProgress(float p) { progress_ = p; }
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool r) { removeOnHide_ = r; }

    void show(bool animated);
    void hide(bool animated);
    // Shown and not fading out.
    bool isShown() const { return shown_; }

    void drawRect(const Rect& rect) override;
    bool screenElement(ScreenElement& element) const override;
    void touchesBeganWithEvent(const TouchSet&, Event*) override {}
    void touchesMovedWithEvent(const TouchSet&, Event*) override {}
    void touchesEndedWithEvent(const TouchSet&, Event*) override {}
    void touchesCancelledWithEvent(const TouchSet&, Event*) override {}

private:
    std::string labelText_;
    std::string detailsLabelText_;
    ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
    float progress_ = 0;
    bool removeOnHide_ = false;
    bool shown_ = false;
    unsigned generation_ = 0;
};

} // namespace ui
