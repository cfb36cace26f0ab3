#pragma once
// The AV player screen (AVPlayerViewController): shows its player's movie.

#include "av/Player.h"
#include "ui/ViewController.h"

#include <memory>

namespace av {

class MovieView;

class PlayerViewController : public ui::ViewController {
public:
    const std::shared_ptr<Player>& player() const { return player_; }
    void setPlayer(std::shared_ptr<Player> player);
    const std::shared_ptr<MovieView>& movieView() const { return movieView_; }

    void loadView() override;

private:
    std::shared_ptr<Player> player_;
    std::shared_ptr<MovieView> movieView_;
};

} // namespace av
