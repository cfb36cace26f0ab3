#pragma once

#include "ui/Geometry.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

namespace ns {
class Timer;
}
namespace ui {
class Button;
class Control;
class ImageView;
class ProgressHUD;
class ScrollView;
class TextView;
} // namespace ui

// Miradune's first screen: starts the backend sync each time its view loads
// (with the progress overlay until the first sync has ever finished), shows
// the password lock after the sync when the server asks for it, opens a new
// price comparison, and lets the user draw over it with a yellow stroke.
class MyHome2ViewController : public ui::ViewController {
public:
    MyHome2ViewController();

    void viewDidLoad() override;
    // Drawing mode: start keeps the strokes, end throws them away, cancel
    // only clears them.
    void clickStartDraw(ui::Control* sender);
    void clickCancelDraw(ui::Control* sender);
    void clickEndDraw(ui::Control* sender);
    void viewDidLayoutSubviews() override;
    // "INIZIA CONFRONTO" and the layout's button: a new, empty comparison.
    void openClicked2();
    void openClicked(ui::Control* sender);
    void viewWillAppear(bool animated) override;
    // The caption a news button would show: "News" or "News (n)".
    std::string newsTitle();
    // The news list, pushed animated (the layout's "NEWS" control).
    void openNews();
    // A packaged PDF document of the bundle, by name, in the PDF kit's reader.
    void openPdfAtPath(const std::string& name);
    void updateNewsTitle() {}
    void viewWillDisappear(bool animated) override;
    void addObservers() {}
    void removeObservers() {}
    void resetButtons() {}
    void openMenu();

    // The progress overlay.
    void showHUD();
    void showHUD(const std::string& text);
    void showHudNow();
    void hideHUD();
    void hideHUDWithDuration(float duration);

    // Stroke drawing.
    void touchesBeganWithEvent(const ui::TouchSet& touches, ui::Event* event) override;
    void touchesMovedWithEvent(const ui::TouchSet& touches, ui::Event* event) override;
    void touchesEndedWithEvent(const ui::TouchSet& touches, ui::Event* event) override;

    const ui::LayoutBindings* layoutBindings() const override;

    // Whether the password lock must be shown now: the server switches it
    // on ("PASSWORD_NEEDED") and no password was accepted yet.
    static bool isPasswordLockNeeded();

    const std::shared_ptr<ui::ProgressHUD>& hud() const { return _hud; }

    std::weak_ptr<ui::TextView> text;
    std::weak_ptr<ui::ImageView> tempDrawImage;
    std::weak_ptr<ui::ImageView> mainImage;
    std::weak_ptr<ui::ScrollView> scrollView;
    std::weak_ptr<ui::Button> startDrawButton;
    std::weak_ptr<ui::Button> endDrawButton;
    std::weak_ptr<ui::Button> eraseDrawButton;

private:
    void synchCompleted();
    void setDrawingMode(bool drawing);
    void clearDrawing();

    std::shared_ptr<ui::ProgressHUD> _hud;
    std::shared_ptr<ns::Timer> _timer;
    bool _fixToTop = false;
    ui::Point lastPoint;
    double red = 0, green = 0, blue = 0;
    double brush = 0;
    double opacity = 0;
    bool mouseSwiped = false;
};
