#pragma once
// The AV player (AVPlayer): one item at a URL, a rate and a current time on the main
// run loop's clock. A new player starts from the beginning.

#include <memory>
#include <string>

namespace av {

class Player {
public:
    explicit Player(std::string url);
    static std::shared_ptr<Player> playerWithURL(const std::string& url) { return std::make_shared<Player>(url); }

    const std::string& url() const { return url_; }
    void play();
    void pause();
    float rate() const { return playing_ ? 1.0f : 0.0f; }
    // Seconds played.
    double currentTime() const;

private:
    std::string url_;
    bool playing_ = false;
    double startedAt_ = 0; // run-loop time of the last play
    double playedBefore_ = 0;
};

} // namespace av
