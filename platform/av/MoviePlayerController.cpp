#include "av/MoviePlayerController.h"

#include "av/Asset.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Timer.h"

namespace av {

namespace {
bool isStream(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
} // namespace

MoviePlayerController::MoviePlayerController(std::string contentURL) : contentURL_(std::move(contentURL)) {
    if (isStream(contentURL_)) {
        playable_ = true; // a stream's length is known once it plays; nothing is fetched here
    } else if (auto asset = Asset::assetWithURL(contentURL_)) {
        playable_ = true;
        duration_ = asset->duration();
    }
}

MoviePlayerController::~MoviePlayerController() {
    if (endTimer_)
        endTimer_->invalidate();
}

void MoviePlayerController::play() {
    if (state_ == MoviePlaybackState::Playing)
        return;
    if (!playable_) {
        finish(MovieFinishReason::PlaybackError);
        return;
    }
    state_ = MoviePlaybackState::Playing;
    if (duration_ > 0) {
        std::weak_ptr<MoviePlayerController> weakSelf = shared_from_this();
        endTimer_ = ns::Timer::scheduledTimerWithTimeIntervalRepeatsBlock(duration_, false, [weakSelf](ns::Timer&) {
            if (auto self = weakSelf.lock())
                self->finish(MovieFinishReason::PlaybackEnded);
        });
    }
}

void MoviePlayerController::pause() {
    if (state_ != MoviePlaybackState::Playing)
        return;
    if (endTimer_) {
        endTimer_->invalidate(); // playing again runs the whole length once more
        endTimer_.reset();
    }
    state_ = MoviePlaybackState::Paused;
}

void MoviePlayerController::stop() {
    if (endTimer_) {
        endTimer_->invalidate();
        endTimer_.reset();
    }
    state_ = MoviePlaybackState::Stopped;
}

void MoviePlayerController::finish(MovieFinishReason reason) {
    stop();
    ns::NotificationCenter::defaultCenter().postNotificationNameObjectUserInfo(
        MoviePlayerPlaybackDidFinishNotification, this,
        ns::Dictionary{{MoviePlayerPlaybackDidFinishReasonUserInfoKey, ns::Value(int(reason))}});
}

} // namespace av
