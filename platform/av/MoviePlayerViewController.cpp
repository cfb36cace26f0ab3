/*
 * Puts a movie's poster and a "Done" button on a black screen and ties them to a player that the
 * screen creates. loadView() builds the views and subscribes to the player's ending,
 * viewDidAppear() starts playing and viewWillDisappear() stops. The movie view does not watch the
 * player, so updateState() has to follow each change of state to keep its text right.
 */
#include "av/MoviePlayerViewController.h"

#include "av/MovieView.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "ui/Button.h"
#include "ui/Screen.h"

namespace av {

namespace {
const char* stateText(MoviePlaybackState state) {
    switch (state) {
    case MoviePlaybackState::Playing:
        return "playing";
    case MoviePlaybackState::Paused:
        return "paused";
    case MoviePlaybackState::Interrupted:
        return "interrupted";
    // Stopped breaks out to the common return, which also serves a value outside the listed
    // states.
    case MoviePlaybackState::Stopped:
        break;
    }
    return "stopped";
}
} // namespace

MoviePlayerViewController::MoviePlayerViewController(const std::string& contentURL,
                                                     MovieSourceType sourceType)
    : moviePlayer_(std::make_shared<MoviePlayerController>(contentURL, sourceType)) {}

// The token exists only once loadView() has run; before that there is nothing to remove.
MoviePlayerViewController::~MoviePlayerViewController() {
    if (finishObserver_)
        ns::NotificationCenter::defaultCenter().removeObserver(finishObserver_);
}

void MoviePlayerViewController::loadView() {
    ui::Rect frame = ui::Screen::mainScreen().bounds();
    auto root = std::make_shared<ui::View>(frame);
    root->setBackgroundColor(ui::Color::blackColor());
    movieView_ = std::make_shared<MovieView>(frame);
    // Only a declared stream is kept from the poster reader here. An Unknown source with a web
    // address is passed on as readable, and MovieView turns it down by its scheme.
    movieView_->setContentURL(moviePlayer_->contentURL(),
                              moviePlayer_->movieSourceType() != MovieSourceType::Streaming);
    root->addSubview(movieView_);
    auto done = std::make_shared<ui::Button>(ui::Rect(8, 20, 70, 36));
    done->setTitleForState("Done", ui::ControlState::Normal);
    done->setTitleColorForState(ui::Color::whiteColor(), ui::ControlState::Normal);
    done->addTargetActionForControlEvents(sharedAs<MoviePlayerViewController>(),
                                          &MoviePlayerViewController::done, ui::ControlEventTouchUpInside);
    root->addSubview(done);
    setView(root);
    updateState();

    std::weak_ptr<MoviePlayerViewController> weakSelf = sharedAs<MoviePlayerViewController>();
    // Subscribing here, before viewDidAppear() calls play(), matters because an unplayable source
    // finishes inside play() itself. Naming the player as the object keeps the endings of other
    // players out, and the weak reference keeps the subscription from holding the screen alive.
    finishObserver_ = ns::NotificationCenter::defaultCenter().addObserverForNameObjectQueueUsingBlock(
        MoviePlayerPlaybackDidFinishNotification, moviePlayer_.get(), nullptr,
        [weakSelf](const ns::Notification& n) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            self->updateState();
            auto reason = n.userInfo.find(MoviePlayerPlaybackDidFinishReasonUserInfoKey);
            // A notification without a reason counts as not ended, so the screen stays.
            bool ended = reason != n.userInfo.end() &&
                         reason->second.asInt64() == int(MovieFinishReason::PlaybackEnded);
            // After an error the screen stays with its "Done", so the way back is the user's.
            if (ended && self->presentingViewController())
                self->dismissViewControllerAnimatedCompletion(true, nullptr);
        });
}

void MoviePlayerViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    if (!moviePlayer_->isPlayable())
        ns::Log("Movie player: nothing to play at \"%@\": %@.", moviePlayer_->contentURL(),
                moviePlayer_->unplayableReason());
    // Called for an unplayable movie too: play() then posts the error ending instead of starting a
    // timer. When the screen appears again after being covered, the movie runs its whole length
    // once more, as it was stopped on disappearing.
    moviePlayer_->play();
    updateState();
}

void MoviePlayerViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    // Cancels the end timer, so no late ending arrives to dismiss a screen that is already
    // leaving.
    moviePlayer_->stop();
    updateState();
}

void MoviePlayerViewController::done() {
    moviePlayer_->stop();
    updateState();
    dismissViewControllerAnimatedCompletion(true, nullptr);
}

void MoviePlayerViewController::updateState() {
    // Before loadView() there is no view to update. "unplayable" goes before the playback state,
    // which would read just "stopped" for such a movie.
    if (movieView_)
        movieView_->setStateText(moviePlayer_->isPlayable() ? stateText(moviePlayer_->playbackState())
                                                            : "unplayable");
}

void presentMoviePlayerViewControllerAnimated(ui::ViewController& presenter,
                                              const std::shared_ptr<MoviePlayerViewController>& player) {
    presenter.presentViewControllerAnimatedCompletion(player, true, nullptr);
}

void dismissMoviePlayerViewControllerAnimated(ui::ViewController& presenter) {
    presenter.dismissViewControllerAnimatedCompletion(true, nullptr);
}

} // namespace av
