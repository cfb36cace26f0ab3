#include "MyProgressOverlay.h"

#include "foundation/Timer.h"
#include "ui/ProgressHUD.h"

MyProgressOverlay::~MyProgressOverlay() {
    if (_timer)
        _timer->invalidate();
}

void MyProgressOverlay::showHUD(const std::shared_ptr<ui::View>& rootView, const std::string& text) {
    if (!_hud) {
        _hud = ui::ProgressHUD::showHUDAddedToAnimated(rootView, false);
        _hud->hide(false);
    }
    _hud->setLabelText(text);
    if (_timer)
        _timer->invalidate();
    // The timer holds the overlay, not the screen.
    std::weak_ptr<ui::ProgressHUD> weakHud = _hud;
    _timer = ns::Timer::scheduledTimerWithTimeIntervalRepeatsBlock(0.3, false, [weakHud](ns::Timer&) {
        if (auto hud = weakHud.lock())
            hud->show(true);
    });
}

void MyProgressOverlay::showHudNow() {
    if (_hud)
        _hud->show(true);
}

void MyProgressOverlay::hideHUDWithDuration(float duration) {
    if (_timer) {
        _timer->invalidate();
        _timer.reset();
    }
    if (_hud)
        _hud->hide(duration != 0.0f);
}
