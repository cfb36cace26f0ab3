#pragma once
// A screen's progress overlay and its pending timer: the overlay is made hidden on the
// screen's root view, shown 0.3 seconds after showHUD (work that ends sooner shows
// nothing) and hidden again, animated or at once. Screens keep one and forward their
// showHUD, showHudNow, hideHUD and hideHUDWithDuration to it.

#include <memory>
#include <string>

namespace ns {
class Timer;
}
namespace ui {
class ProgressHUD;
class View;
} // namespace ui

class MyProgressOverlay {
public:
    void showHUD(const std::shared_ptr<ui::View>& rootView, const std::string& text);
    void showHudNow();
    // Any non-zero duration hides with animation; 0 at once.
    void hideHUDWithDuration(float duration);
    const std::shared_ptr<ui::ProgressHUD>& hud() const { return _hud; }
    ~MyProgressOverlay();

private:
    std::shared_ptr<ui::ProgressHUD> _hud;
    std::shared_ptr<ns::Timer> _timer;
};
