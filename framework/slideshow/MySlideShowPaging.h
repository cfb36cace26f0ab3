#pragma once
// What the image slideshow and the media slideshow do alike: their pager, its place in
// the screen, the page counter and the bar colours.

#include <memory>
#include <string>

namespace ui {
class PageViewController;
class View;
class ViewController;
} // namespace ui

namespace MySlideShowPaging {

// A scrolling, horizontal pager without options.
std::shared_ptr<ui::PageViewController> makePager();
// The pager over the screen's whole view: frame, child screen, subview, moved to its parent.
void installPager(ui::ViewController& screen, const std::shared_ptr<ui::PageViewController>& pager);
// The right bar button, without action: "%ld/%lu" with index + 1 and the count.
void setCounter(ui::ViewController& screen, long index, unsigned long count);
// The title and the bar colours through the theme; the background view white.
void updateColors(ui::ViewController& screen, const std::string& title, const std::weak_ptr<ui::View>& pageView);

// The index of the page before (or after) page i of count pages; -1 at either end.
long neighbourIndex(long i, bool after, unsigned long count);

} // namespace MySlideShowPaging
