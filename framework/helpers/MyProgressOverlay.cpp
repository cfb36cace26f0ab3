#include "MyProgressOverlay.h"

#include "foundation/Timer.h"
#include "ui/ProgressHUD.h"

MyProgressOverlay::~MyProgressOverlay() {
    if (_timer)
        _timer->invalidate();
}

void MyProgressOverlay::showHUD(const std::shared_ptr<ui::View>& view, const std::string& text) {
    if (!_hud) {
        _hud = ui::ProgressHUD::showHUDAddedToAnimated(view, false);
        _hud->hide(false);
    }
    _hud->setLabelText(text);
    if (_timer)
        _timer->invalidate();
    std::weak_ptr<bool> alive = _alive;
    _timer = ns::Timer::scheduledTimerWithTimeIntervalRepeatsBlock(0.3, false, [this, alive](ns::Timer&) {
        if (alive.lock())
            showHudNow();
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
