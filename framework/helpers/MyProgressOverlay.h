#pragma once

#include <memory>
#include <string>

namespace ns {
class Timer;
}
namespace ui {
class ProgressHUD;
class View;
} // namespace ui

// A screen's progress overlay and its pending timer: shown 0.3 seconds after
// it is asked for, so work that ends sooner shows nothing. The screens that
// show progress forward their showHUD / showHudNow / hideHUD /
// hideHUDWithDuration to one of these. Main thread only.
class MyProgressOverlay {
public:
    ~MyProgressOverlay();

    // Makes the overlay on the view (hidden) when there is none, sets its
    // label and schedules showHudNow in 0.3 seconds.
    void showHUD(const std::shared_ptr<ui::View>& view, const std::string& text);
    void showHudNow();
    // Drops the pending timer and hides the overlay, animated when the
    // duration is not zero; nothing when no overlay was made.
    void hideHUDWithDuration(float duration);

    const std::shared_ptr<ui::ProgressHUD>& hud() const { return _hud; }
    const std::shared_ptr<ns::Timer>& timer() const { return _timer; }

private:
    std::shared_ptr<ui::ProgressHUD> _hud;
    std::shared_ptr<ns::Timer> _timer;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
