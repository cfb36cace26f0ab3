/*
 * Runs a one-page reader in which page turns, by drag or by tap, go through showPage. That method
 * clamps the index, stores it, hands the page to the page view and refreshes the counter. Before
 * loadView has built the views it only records the index, which loadView then applies. The
 * document itself is opened through the manager on first use.
 */
#include "pdfkit/ReaderViewController.h"

#include "pdfkit/PageView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace pdfkit {

namespace {
constexpr double kBarHeight = 44;
constexpr double kDragToTurn = 40; // points of horizontal movement that turn a page
} // namespace

ReaderViewController::ReaderViewController(std::shared_ptr<DocumentManager> documentManager)
    : documentManager_(std::move(documentManager)) {}

std::shared_ptr<ReaderViewController>
ReaderViewController::initWithDocumentManager(std::shared_ptr<DocumentManager> manager) {
    return std::make_shared<ReaderViewController>(std::move(manager));
}

void ReaderViewController::loadView() {
    ui::Rect frame = ui::Screen::mainScreen().bounds();
    auto root = std::make_shared<ui::View>(frame);
    root->setBackgroundColor(ui::Color::darkGrayColor());

    auto done = std::make_shared<ui::Button>(ui::Rect(8, 20, 70, kBarHeight - 8));
    done->setTitleForState("Done", ui::ControlState::Normal);
    done->setTitleColorForState(ui::Color::whiteColor(), ui::ControlState::Normal);
    done->addTargetActionForControlEvents(sharedAs<ReaderViewController>(), &ReaderViewController::done,
                                          ui::ControlEventTouchUpInside);
    counter_ = std::make_shared<ui::Label>(ui::Rect(90, 20, frame.width() - 180, kBarHeight - 8));
    counter_->setTextColor(ui::Color::whiteColor());
    counter_->setTextAlignment(ui::TextAlignment::Center);
    pageView_ = std::make_shared<PageView>(
        ui::Rect(0, 20 + kBarHeight, frame.width(), frame.height() - 20 - kBarHeight));
    pageView_->setUserInteractionEnabled(false); // touches reach the reader
    root->addSubview(pageView_);
    root->addSubview(done);
    root->addSubview(counter_);
    setView(root);
    // Comes last because it fills the page view and the counter made above.
    showPage(page_);
}

void ReaderViewController::showPage(int index) {
    int count = documentManager_ ? documentManager_->pageCount() : 0;
    // With 5 pages, 7 becomes 4 and -1 becomes 0. Without pages count - 1 is -1, so the upper
    // bound is raised to 0: clamp needs a range that is not reversed.
    page_ = std::clamp(index, 0, std::max(count - 1, 0));
    if (pageView_)
        pageView_->setPage(documentManager_ ? documentManager_->document() : nullptr, count ? page_ : -1);
    updateCounter();
}

void ReaderViewController::updateCounter() {
    if (!counter_)
        return;
    int count = documentManager_ ? documentManager_->pageCount() : 0;
    counter_->setText(count ? "page " + std::to_string(page_ + 1) + " of " + std::to_string(count) : "no pages");
}

void ReaderViewController::done() {
    dismissViewControllerAnimatedCompletion(true, nullptr);
}

void ReaderViewController::touchesBeganWithEvent(const ui::TouchSet& touches, ui::Event*) {
    if (auto touch = ui::anyObject(touches))
        touchStart_ = touch->locationInView(view().get());
}

void ReaderViewController::touchesEndedWithEvent(const ui::TouchSet& touches, ui::Event*) {
    auto touch = ui::anyObject(touches);
    if (!touch)
        return;
    ui::Point end = touch->locationInView(view().get());
    // Negative when the finger moved left, which turns forward as if pushing the page away.
    double dx = end.x - touchStart_.x;
    double width = view()->bounds().width();
    if (dx <= -kDragToTurn)
        nextPage();
    else if (dx >= kDragToTurn)
        previousPage();
    else if (std::abs(dx) < 10 && end.y > 20 + kBarHeight) {
        // Only a nearly still touch below the bar gets here; movement from 10 up to 40 points does
        // nothing. In a view 320 wide, x from 256 turns forward and x up to 64 turns back.
        if (end.x >= width * 0.8)
            nextPage();
        else if (end.x <= width * 0.2)
            previousPage();
    }
}

} // namespace pdfkit
