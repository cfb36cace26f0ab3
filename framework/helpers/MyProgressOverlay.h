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

// A screen's progress overlay and its pending one-shot timer: shown 0.3
// seconds after it is asked for, so work that ends sooner shows nothing.
// The screens' showHUD, showHudNow and hideHUDWithDuration forward here.
class MyProgressOverlay {
public:
    ~MyProgressOverlay();

    // Makes the overlay on the view (hidden at once) if there is none, sets
    // its label and schedules showNow in 0.3 seconds; the timer holds nothing
    // of the screen.
    void show(ui::View& view, const std::string& labelText);
    void showNow();
    // Drops the pending timer and hides the overlay, animated when the duration is not 0.
    void hideWithDuration(float duration);

    const std::shared_ptr<ui::ProgressHUD>& hud() const { return _hud; }

private:
    std::shared_ptr<ns::Timer> _timer;
    std::shared_ptr<ui::ProgressHUD> _hud;
};
