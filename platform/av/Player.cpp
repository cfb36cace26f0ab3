/*
 * Keeps time like a stopwatch: finished stretches add up in playedBefore_, and the running one is
 * counted from startedAt_.
 */
#include "av/Player.h"

#include "foundation/Clock.h"

namespace av {

Player::Player(std::string url) : url_(std::move(url)) {}

void Player::play() {
    if (playing_)
        return;
    playing_ = true;
    startedAt_ = ns::Clock::now();
}

void Player::pause() {
    if (!playing_)
        return;
    // Read while playing_ is still true; afterwards the running stretch would be left out.
    playedBefore_ = currentTime();
    playing_ = false;
}

double Player::currentTime() const {
    return playedBefore_ + (playing_ ? ns::Clock::now() - startedAt_ : 0);
}

} // namespace av
