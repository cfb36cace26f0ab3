/*
 * Shows one still frame for a movie: setContentURL() reads the poster once and drawRect() only
 * draws it, so repainting opens no file.
 */
#include "av/MovieView.h"

#include "av/AssetImageGenerator.h"
#include "foundation/FileManager.h"
#include "ui/Image.h"

#include <algorithm>

namespace av {

MovieView::MovieView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::blackColor());
}

void MovieView::setContentURL(const std::string& url, bool readsPoster) {
    url_ = url;
    poster_.reset();
    if (!readsPoster || (url.find("://") != std::string::npos && url.rfind("file://", 0) != 0))
        return;
    if (auto asset = Asset::assetWithURL(url)) {
        AssetImageGenerator generator(asset);
        generator.setAppliesPreferredTrackTransform(true);
        poster_ = generator.copyCGImageAtTimeActualTimeError(TimeMake(0, 30), nullptr, nullptr);
    }
}

void MovieView::drawRect(const ui::Rect&) {
    if (!poster_)
        return;
    ui::Size b = bounds().size, p = poster_->size();
    // The smaller ratio fits the whole picture: 1920 x 1080 in 320 x 480 scales by 1/6 to 320 x
    // 180, drawn 150 from the top.
    double scale = std::min(b.width / p.width, b.height / p.height);
    double w = p.width * scale, h = p.height * scale;
    poster_->drawInRect(ui::Rect((b.width - w) / 2, (b.height - h) / 2, w, h));
}

bool MovieView::screenElement(ui::ScreenElement& element) const {
    element.kind = "movie";
    element.text = url_.empty() ? "" : ns::FileManager::lastPathComponent(pathOfURL(url_));
    element.detail = state_;
    return true;
}

} // namespace av
