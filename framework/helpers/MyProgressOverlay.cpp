/*
 * Holds one progress HUD and a one-shot timer that reveals it late; hiding cancels the timer, and
 * the HUD is kept for the next request.
 */
#include "MyProgressOverlay.h"

#include "foundation/Timer.h"
#include "ui/ProgressHUD.h"
#include "ui/View.h"

MyProgressOverlay::~MyProgressOverlay() {
    if (_timer)
        _timer->invalidate();
}

void MyProgressOverlay::show(ui::View& view, const std::string& labelText) {
    if (!_hud) {
        _hud = ui::ProgressHUD::showHUDAddedToAnimated(
            std::static_pointer_cast<ui::View>(view.shared_from_this()), false);
        _hud->hide(false);
    }
    _hud->setLabelText(labelText);
    // A repeated request restarts the 0.3 second wait.
    if (_timer)
        _timer->invalidate();
    // The timer block holds the HUD weakly, so a pending timer does not keep it alive.
    std::weak_ptr<ui::ProgressHUD> weakHud = _hud;
    _timer = ns::Timer::scheduledTimerWithTimeIntervalRepeatsBlock(0.3, false, [weakHud](ns::Timer&) {
        if (auto hud = weakHud.lock())
            hud->show(true);
    });
}

void MyProgressOverlay::showNow() {
    if (_hud)
        _hud->show(true);
}

void MyProgressOverlay::hideWithDuration(float duration) {
    // The timer goes first: left pending, it would show the HUD again after the work had ended.
    if (_timer) {
        _timer->invalidate();
        _timer.reset();
    }
    if (_hud)
        _hud->hide(duration != 0.0f);
}
