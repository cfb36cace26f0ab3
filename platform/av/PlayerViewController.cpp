/*
 * Shows a player's movie view on a black screen; the player may be set before or after the view
 * loads, because loadView() ends by passing the stored one through setPlayer() again.
 */
#include "av/PlayerViewController.h"

#include "av/MovieView.h"
#include "ui/Screen.h"

namespace av {

void PlayerViewController::setPlayer(std::shared_ptr<Player> player) {
    player_ = std::move(player);
    if (movieView_) {
        movieView_->setContentURL(player_ ? player_->url() : "");
        movieView_->setStateText(player_ ? "playing" : "");
    }
}

void PlayerViewController::loadView() {
    ui::Rect frame = ui::Screen::mainScreen().bounds();
    auto root = std::make_shared<ui::View>(frame);
    root->setBackgroundColor(ui::Color::blackColor());
    movieView_ = std::make_shared<MovieView>(frame);
    root->addSubview(movieView_);
    setView(root);
    setPlayer(player_);
}

} // namespace av
