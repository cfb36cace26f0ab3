#pragma once
// The full-screen movie player screen (MPMoviePlayerViewController): the movie's
// picture and a "Done" control. Presented the platform's way
// (presentMoviePlayerViewControllerAnimated), it starts playing when it has appeared
// and dismisses itself when the movie ends or "Done" is pressed. A player with
// nothing to play (a file that cannot be read, a stream that is no web address)
// logs why when it appears and stays, "unplayable", until "Done".

#include "av/MoviePlayerController.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

namespace ns {
class ObserverToken;
}

namespace av {

class MovieView;

class MoviePlayerViewController : public ui::ViewController {
public:
    explicit MoviePlayerViewController(const std::string& contentURL,
                                       MovieSourceType sourceType = MovieSourceType::Unknown);
    ~MoviePlayerViewController() override;

    const std::shared_ptr<MoviePlayerController>& moviePlayer() const { return moviePlayer_; }
    const std::shared_ptr<MovieView>& movieView() const { return movieView_; }

    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // "Done": stops and dismisses.
    void done();

private:
    void updateState();

    std::shared_ptr<MoviePlayerController> moviePlayer_;
    std::shared_ptr<MovieView> movieView_;
    std::shared_ptr<ns::ObserverToken> finishObserver_;
};

// Modal presentation of a movie player over the presenter, and its dismissal.
void presentMoviePlayerViewControllerAnimated(ui::ViewController& presenter,
                                              const std::shared_ptr<MoviePlayerViewController>& player);
void dismissMoviePlayerViewControllerAnimated(ui::ViewController& presenter);

} // namespace av
