#pragma once
// The movie player (MPMoviePlayerController): a content URL, its playback state and
// duration. Playback runs on the main run loop's clock: playing ends after the
// movie's duration with "MPMoviePlayerPlaybackDidFinishNotification" (object: the
// player), whose user info holds the reason under
// "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey" (0 ended, 1 error, 2 user exited).

#include <memory>
#include <string>

namespace ns {
class Timer;
}

namespace av {

enum class MoviePlaybackState { Stopped, Playing, Paused, Interrupted };
enum class MovieFinishReason { PlaybackEnded = 0, PlaybackError = 1, UserExited = 2 };

inline const std::string MoviePlayerPlaybackDidFinishNotification =
    "MPMoviePlayerPlaybackDidFinishNotification";
inline const std::string MoviePlayerPlaybackDidFinishReasonUserInfoKey =
    "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";

// What the content URL is (MPMovieSourceType). A streaming source is only ever an
// http or https address: any other text (a local path, a file: address...) is never
// opened and leaves the player with nothing to play. A file source is a local file.
// Unknown takes http and https addresses as streams and anything else as a file.
enum class MovieSourceType { Unknown, File, Streaming };

class MoviePlayerController : public std::enable_shared_from_this<MoviePlayerController> {
public:
    explicit MoviePlayerController(std::string contentURL,
                                   MovieSourceType sourceType = MovieSourceType::Unknown);
    ~MoviePlayerController();

    const std::string& contentURL() const { return contentURL_; }
    MovieSourceType movieSourceType() const { return sourceType_; }
    // Why there is nothing to play ("" when playable).
    const std::string& unplayableReason() const { return unplayableReason_; }
    MoviePlaybackState playbackState() const { return state_; }
    // Seconds; 0 for a stream or a file that cannot be read.
    double duration() const { return duration_; }
    bool isPlayable() const { return playable_; }

    void play();
    void pause();
    void stop();

private:
    void finish(MovieFinishReason reason);

    std::string contentURL_;
    MovieSourceType sourceType_;
    std::string unplayableReason_;
    MoviePlaybackState state_ = MoviePlaybackState::Stopped;
    double duration_ = 0;
    bool playable_ = false;
    std::shared_ptr<ns::Timer> endTimer_;
};

} // namespace av
