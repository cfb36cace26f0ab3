/*
 * Keeps a movie's playback state by the clock, without decoding any picture while it plays. The
 * constructor decides whether there is anything to play, and play() starts a one-shot timer as
 * long as the movie. That timer, or play() on an unplayable source, goes through finish(), which
 * sets Stopped and posts the notification; stop() and pause() post nothing. A stream keeps
 * duration 0, so it gets no timer and stays Playing until it is paused or stopped.
 */
#include "av/MoviePlayerController.h"

#include "av/Asset.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Timer.h"

#include <cctype>
#include <cstring>

namespace av {

namespace {
bool isWebAddress(const std::string& url) {
    auto scheme = [&url](const char* prefix) {
        size_t n = std::strlen(prefix);
        if (url.size() < n)
            return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        return true;
    };
    return scheme("http://") || scheme("https://");
}
} // namespace

MoviePlayerController::MoviePlayerController(std::string contentURL, MovieSourceType sourceType)
    : contentURL_(std::move(contentURL)), sourceType_(sourceType) {
    bool web = isWebAddress(contentURL_);
    if (sourceType_ == MovieSourceType::Streaming || (sourceType_ == MovieSourceType::Unknown && web)) {
        // A stream's length is known once it plays; nothing is fetched here.
        playable_ = web;
        if (!web)
            unplayableReason_ = "a stream needs an http or https address";
    } else if (web) {
        unplayableReason_ = "a file source needs a local file";
    } else if (auto asset = Asset::assetWithURL(contentURL_, &unplayableReason_)) {
        playable_ = true;
        duration_ = asset->duration();
        unplayableReason_.clear();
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
        // The block holds the player weakly, so a waiting timer does not keep it alive.
        // shared_from_this() needs a player already owned by a shared_ptr and throws otherwise.
        std::weak_ptr<MoviePlayerController> weakSelf = shared_from_this();
        endTimer_ =
            ns::Timer::scheduledTimerWithTimeIntervalRepeatsBlock(duration_, false, [weakSelf](ns::Timer&) {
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
    // Stopping first lets observers find the player Stopped already, so one that calls play()
    // again is not turned away by the test for Playing.
    stop();
    ns::NotificationCenter::defaultCenter().postNotificationNameObjectUserInfo(
        MoviePlayerPlaybackDidFinishNotification, this,
        ns::Dictionary{{MoviePlayerPlaybackDidFinishReasonUserInfoKey, ns::Value(int(reason))}});
}

} // namespace av
