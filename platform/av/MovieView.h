#pragma once
// The picture of a player: the poster frame of a local movie file (its frame at the
// start, turned upright, fitted on black), and a "movie" line in the screen's text
// description with the file name and the playback state.

#include "ui/View.h"

#include <memory>
#include <string>

namespace ui {
class Image;
}

namespace av {

class MovieView : public ui::View {
public:
    explicit MovieView(const ui::Rect& frame);

    // A file path or URL; network addresses get no poster, nor does anything when
    // readsPoster is NO (a stream's address is never read as a local file).
    void setContentURL(const std::string& url, bool readsPoster = true);
    void setStateText(std::string state) { state_ = std::move(state); }
    const std::shared_ptr<ui::Image>& posterImage() const { return poster_; }

    void drawRect(const ui::Rect& rect) override;
    bool screenElement(ui::ScreenElement& element) const override;

private:
    std::string url_;
    std::string state_;
    std::shared_ptr<ui::Image> poster_;
};

} // namespace av
