/*
 * Runs the home screen: loading the view sets up the navigation bar and starts the sync, whose
 * completion hides the overlay and may bring up the password lock. Drawing uses two image layers:
 * moves add segments to the temporary one, and lifting the finger merges it into the main one. The
 * touch handlers share the last point and a flag that tells a tap from a stroke. Buttons switch
 * the drawing mode or clear both layers.
 */
#include "MyHome2ViewController.h"

#include "MyAppColors.h"
#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyDataManager.h"
#include "MyNetworkAdapter.h"
#include "MyNetworkManager.h"
#include "MyNewsListViewController.h"
#include "MyPasswordLockViewController.h"
#include "MyPdf.h"
#include "MyPricesViewController.h"
#include "MySystem.h"
#include "foundation/Bundle.h"
#include "foundation/Format.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/GraphicsContext.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/ScrollView.h"
#include "ui/TextView.h"

MyHome2ViewController::MyHome2ViewController() = default;

const ui::LayoutBindings* MyHome2ViewController::layoutBindings() const {
    // The strings are the names the layout refers to, so renaming one here breaks its connection.
    // The table holds member pointers rather than objects, which lets one static copy serve all
    // instances.
    static const ui::LayoutBindings table{
        ui::outlet("text", &MyHome2ViewController::text),
        ui::outlet("tempDrawImage", &MyHome2ViewController::tempDrawImage),
        ui::outlet("mainImage", &MyHome2ViewController::mainImage),
        ui::outlet("scrollView", &MyHome2ViewController::scrollView),
        ui::outlet("startDrawButton", &MyHome2ViewController::startDrawButton),
        ui::outlet("endDrawButton", &MyHome2ViewController::endDrawButton),
        ui::outlet("eraseDrawButton", &MyHome2ViewController::eraseDrawButton),
        ui::action("clickStartDraw:", &MyHome2ViewController::clickStartDraw),
        ui::action("clickCancelDraw:", &MyHome2ViewController::clickCancelDraw),
        ui::action("clickEndDraw:", &MyHome2ViewController::clickEndDraw),
        ui::action("openClicked:", &MyHome2ViewController::openClicked),
        ui::action("openNews", &MyHome2ViewController::openNews),
    };
    return &table;
}

void MyHome2ViewController::viewDidLoad() {
    // Full red and green without blue make yellow; the stroke is 16 wide and opaque. These values
    // must be set before the first touch, since the fields start at zero.
    red = 1.0;
    green = 1.0;
    blue = 0.0;
    brush = 16.0;
    opacity = 1.0;
    ui::ViewController::viewDidLoad();

    setTitle("");
    MyAppColors::instance()->updateTitleOnNavigationBarWithTitle(navigationItem(), "KV - Miradune");
    MyAppColors::instance()->updateColorsOnNavigationBar(navigationController());

    // The overlay goes up before the sync is started, so that a completion arriving at once still
    // finds it there to hide.
    if (!MySystem::isDownloadEverythingOnce())
        showHUD(ns::Bundle::mainBundle().localizedStringForKeyValueTable("strlocUpdating", "", ""));

    // The sync may finish after this screen is gone. The weak pointer neither keeps the controller
    // alive nor lets the completion touch a destroyed one.
    std::weak_ptr<MyHome2ViewController> weakSelf = sharedAs<MyHome2ViewController>();
    if (auto adapter = MyNetworkManager::instance()->adapter()) {
        adapter->synchBaseDataWithCompletion([weakSelf](const std::shared_ptr<ns::Error>&) {
            if (auto self = weakSelf.lock())
                self->synchCompleted();
        });
    }

    navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
        "INIZIA CONFRONTO", ui::BarButtonItemStyle::Plain, sharedAs<MyHome2ViewController>(),
        &MyHome2ViewController::openClicked2));

    // Asks the next layout pass to scroll the text to its top.
    _fixToTop = true;
    setDrawingMode(false);
}

bool MyHome2ViewController::isPasswordLockNeeded() {
    return MyPasswordLockViewController::isPasswordLockNeeded();
}

// Takes the overlay down before the lock is presented, so the two are not both asked to cover the
// screen. The flag it stores decides whether later loads show the overlay.
void MyHome2ViewController::synchCompleted() {
    // A store that could not be opened took nothing in: the first download is not done.
    if (MyCoreDataManager::instance()->hasStore())
        MySystem::setDownloadEverythingOnce(true);
    hideHUD();
    if (isPasswordLockNeeded())
        MyPasswordLockViewController::presentOver(*this);
    updateNewsTitle();
}

// Switches between reading and drawing. While drawing, the scroll view ignores touches, so a drag
// is not taken as scrolling; start and end buttons swap places, and the erase button stays hidden
// in both modes.
void MyHome2ViewController::setDrawingMode(bool drawing) {
    if (auto content = scrollView.lock())
        content->setUserInteractionEnabled(!drawing);
    if (auto b = startDrawButton.lock())
        b->setHidden(drawing);
    if (auto b = endDrawButton.lock())
        b->setHidden(!drawing);
    if (auto b = eraseDrawButton.lock())
        b->setHidden(true);
}

// Empties both layers, because a stroke still in progress exists only in the temporary one.
void MyHome2ViewController::clearDrawing() {
    if (auto v = mainImage.lock())
        v->setImage(nullptr);
    if (auto v = tempDrawImage.lock())
        v->setImage(nullptr);
}

void MyHome2ViewController::clickStartDraw(ui::Control*) {
    setDrawingMode(true);
}

// Drawing mode stays on, so the user can begin again at once.
void MyHome2ViewController::clickCancelDraw(ui::Control*) {
    clearDrawing();
}

void MyHome2ViewController::clickEndDraw(ui::Control*) {
    setDrawingMode(false);
    clearDrawing();
}

// Layout can run many times. The flag limits the reset to the first pass after loading; without
// it, later passes would throw the user back to the top of the text.
void MyHome2ViewController::viewDidLayoutSubviews() {
    if (!_fixToTop)
        return;
    if (auto t = text.lock())
        t->setContentOffset(ui::Point{0, 0});
    _fixToTop = false;
}

void MyHome2ViewController::openClicked2() {
    if (auto navigation = navigationController())
        navigation->pushViewControllerAnimated(std::make_shared<MyPricesViewController>(), true);
}

void MyHome2ViewController::openClicked(ui::Control*) {
    openClicked2();
}

void MyHome2ViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    addObservers();
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false);
    updateNewsTitle();
}

// Zero or a negative count gives the bare caption; with the caption "News" and 3 unread items the
// result is "News (3)".
std::string MyHome2ViewController::newsTitle() {
    std::string caption = ns::Bundle::mainBundle().localizedStringForKeyValueTable("strlocNews", "", "");
    int unread = MyDataManager::instance()->unreadNews();
    if (unread <= 0)
        return caption;
    return ns::format("%@ (%d)", caption, unread);
}

void MyHome2ViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    removeObservers();
}

void MyHome2ViewController::openNews() {
    if (auto navigation = navigationController())
        navigation->pushViewControllerAnimated(std::make_shared<MyNewsListViewController>(), true);
}

void MyHome2ViewController::openPdfAtPath(const std::string& name) {
    auto path = ns::Bundle::mainBundle().pathForResourceOfType(name, "pdf");
    auto pdf = std::make_shared<MyPdf>();
    // A document that is not in the bundle has no path, and std::nullopt is handed on in place of
    // its data.
    pdf->setFromData(path ? ns::Data::dataWithContentsOfFile(*path) : std::nullopt);
    pdf->showPdfWithID(sharedAs<MyHome2ViewController>(), name);
}

void MyHome2ViewController::openMenu() {
    MySystem::openLateralMenu();
}

void MyHome2ViewController::showHUD() {
    showHUD(ns::Bundle::mainBundle().localizedStringForKeyValueTable("strlocLoggingIn", "", ""));
}

void MyHome2ViewController::showHUD(const std::string& labelText) {
    _overlay.show(*view(), labelText);
}

void MyHome2ViewController::showHudNow() {
    _overlay.showNow();
}

void MyHome2ViewController::hideHUD() {
    hideHUDWithDuration(0.3f);
}

void MyHome2ViewController::hideHUDWithDuration(float duration) {
    _overlay.hideWithDuration(duration);
}

// Starts a stroke: the flag is cleared so that a touch ending without a move can be told apart as
// a tap, and the point is kept in the view's coordinates, as the later handlers expect.
void MyHome2ViewController::touchesBeganWithEvent(const ui::TouchSet& touches, ui::Event*) {
    auto touch = ui::anyObject(touches);
    if (!touch)
        return;
    mouseSwiped = false;
    lastPoint = touch->locationInView(view().get());
}

// Extends the stroke by one segment, from the last point to the current one. Touches at (10,10),
// (20,15) and (30,15) yield two segments, the second drawn over an image that already holds the
// first.
void MyHome2ViewController::touchesMovedWithEvent(const ui::TouchSet& touches, ui::Event*) {
    auto touch = ui::anyObject(touches);
    if (!touch)
        return;
    mouseSwiped = true;
    ui::Point current = touch->locationInView(view().get());
    auto temp = tempDrawImage.lock();
    if (!temp) {
        // With no layer to draw on, the point still advances, so a later segment does not start
        // from an outdated place.
        lastPoint = current;
        return;
    }
    ui::Size size = view()->frame().size;

    ui::GraphicsBeginImageContext(size);
    // The new context starts blank. Copying the layer's image in first keeps the earlier segments;
    // otherwise only the newest would remain.
    if (auto image = temp->image())
        image->drawInRect(ui::Rect(0, 0, size.width, size.height));
    auto* context = ui::GraphicsGetCurrentContext();
    ui::ContextMoveToPoint(context, lastPoint.x, lastPoint.y);
    ui::ContextAddLineToPoint(context, current.x, current.y);
    // Round ends cover the notches where separately stroked segments meet at an angle.
    ui::ContextSetLineCap(context, ui::LineCap::Round);
    ui::ContextSetLineWidth(context, brush);
    ui::ContextSetRGBStrokeColor(context, red, green, blue, opacity);
    ui::ContextSetBlendMode(context, ui::BlendMode::Normal);
    ui::ContextStrokePath(context);
    temp->setImage(ui::GraphicsGetImageFromCurrentImageContext());
    temp->setAlpha(opacity);
    // Closes the context opened above, after its image has been taken. Contexts are stacked, so
    // each begin needs its end.
    ui::GraphicsEndImageContext();

    // The end of this segment is the start of the next, which keeps the line unbroken.
    lastPoint = current;
}

// Finishes the touch by merging the temporary layer into the main one. Both layers are needed; if
// either is missing, nothing is changed.
void MyHome2ViewController::touchesEndedWithEvent(const ui::TouchSet&, ui::Event*) {
    auto temp = tempDrawImage.lock();
    auto main = mainImage.lock();
    if (!temp || !main)
        return;
    ui::Size size = view()->frame().size;
    ui::Rect whole(0, 0, size.width, size.height);

    // No move came, so nothing has been drawn yet. A line from the point to itself with round ends
    // leaves a dot as wide as the brush, here 16.
    if (!mouseSwiped) {
        ui::GraphicsBeginImageContext(size);
        if (auto image = temp->image())
            image->drawInRect(whole);
        auto* context = ui::GraphicsGetCurrentContext();
        ui::ContextSetLineCap(context, ui::LineCap::Round);
        ui::ContextSetLineWidth(context, brush);
        ui::ContextSetRGBStrokeColor(context, red, green, blue, opacity);
        ui::ContextMoveToPoint(context, lastPoint.x, lastPoint.y);
        ui::ContextAddLineToPoint(context, lastPoint.x, lastPoint.y);
        ui::ContextStrokePath(context);
        ui::ContextFlush(context);
        temp->setImage(ui::GraphicsGetImageFromCurrentImageContext());
        ui::GraphicsEndImageContext();
    }

    ui::GraphicsBeginImageContext(main->frame().size);
    // The kept drawing goes in first and the new stroke on top, so newer strokes cover older ones.
    if (auto image = main->image())
        image->drawInRectBlendModeAlpha(whole, ui::BlendMode::Normal, 1.0);
    if (auto image = temp->image())
        image->drawInRectBlendModeAlpha(whole, ui::BlendMode::Normal, opacity);
    main->setImage(ui::GraphicsGetImageFromCurrentImageContext());
    // Empties the temporary layer, or the next touch would build on this stroke and merge it a
    // second time.
    temp->setImage(nullptr);
    ui::GraphicsEndImageContext();
}
