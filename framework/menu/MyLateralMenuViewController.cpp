/*
 * Runs the side menu: a table screen, the home screen made along with it, and the calls that open
 * and close the menu. The reveal controller that does the sliding arrives through initWith(), and
 * until then opening and closing do nothing. When the view loads, this object becomes the table's
 * data source and delegate.
 */
#include "MyLateralMenuViewController.h"

#include "foundation/SharedInstance.h"

#include "MyHome2ViewController.h"
#include "MyUtils.h"

#include "foundation/Bundle.h"
#include "ui/Font.h"
#include "ui/Label.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationController.h"
#include "ui/RevealViewController.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <atomic>

namespace {
// Registration and dequeuing must use the same identifier, or the table finds no cell class to
// make a cell from.
const std::string cellIdentifier = "cellIdentifier";
}

std::shared_ptr<MyLateralMenuViewController> MyLateralMenuViewController::instance() {
    return ns::SharedInstance<MyLateralMenuViewController>::shared().get(
        [] { return std::make_shared<MyLateralMenuViewController>(); });
}

void MyLateralMenuViewController::resetInstance() {
    ns::SharedInstance<MyLateralMenuViewController>::shared().reset();
}

// Asks without creating; calling instance() for the same purpose would build the menu and its home
// controllers.
bool MyLateralMenuViewController::isInstanceMade() {
    return ns::SharedInstance<MyLateralMenuViewController>::shared().exists();
}

// The navigation controller takes the home controller as its root, so _homeViewController has to
// be initialized first. C++ follows the order of declaration in the class, not the order written
// here.
MyLateralMenuViewController::MyLateralMenuViewController()
    : _homeViewController(std::make_shared<MyHome2ViewController>()),
      _homeNavigationController(ui::NavigationController::initWithRootViewController(_homeViewController)) {}

const ui::LayoutBindings* MyLateralMenuViewController::layoutBindings() const {
    static const ui::LayoutBindings table{
        ui::outlet("tableView", &MyLateralMenuViewController::tableView),
    };
    return &table;
}

// Passing null detaches the menu: openMenu() and closeMenu() test the pointer and return quietly.
void MyLateralMenuViewController::initWith(std::shared_ptr<ui::RevealViewController> revealController) {
    _revealController = std::move(revealController);
}

void MyLateralMenuViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (auto table = tableView.lock()) {
        // Registered before the data source is set, so the class is known by the time the table
        // first asks for a cell.
        table->registerClassForCellReuseIdentifier<ui::TableViewCell>(cellIdentifier);
        // The table needs shared pointers to this object, so it must itself be owned by one, as
        // instance() ensures. Each cast below picks the interface that the setter expects.
        auto self = sharedAs<MyLateralMenuViewController>();
        table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    auto title = std::make_shared<ui::Label>(ui::Rect(0, 40, 320, 40));
    title->setTextAlignment(ui::TextAlignment::Left);
    title->setFont(ui::Font::boldSystemFontOfSize(20));
    title->setText(
        ns::Bundle::mainBundle().localizedStringForKeyValueTable("strlocLateralMenuTitle", "", ""));
    // A title view takes the place of the plain title text in the navigation bar, which allows the
    // label its own font and alignment.
    navigationItem()->setTitleView(title);
}

void MyLateralMenuViewController::openMenu() {
    if (_revealController)
        _revealController->showViewController(_revealController->leftViewController());
}

// Closing means showing the front controller again; the menu itself stays in place as the left
// one.
void MyLateralMenuViewController::closeMenu() {
    if (_revealController)
        _revealController->showViewController(_revealController->frontViewController());
}

void MyLateralMenuViewController::setHomeViewController(std::shared_ptr<ui::ViewController> controller) {
    // Replaces only this pointer. The navigation controller keeps the root it was made with, so
    // changing the home screen fully also takes setHomeNavigationController().
    _homeViewController = std::move(controller);
}

void MyLateralMenuViewController::setHomeNavigationController(
    std::shared_ptr<ui::NavigationController> controller) {
    _homeNavigationController = std::move(controller);
}

long MyLateralMenuViewController::numberOfSectionsInTableView(ui::TableView&) {
    return 0;
}

long MyLateralMenuViewController::tableViewNumberOfRowsInSection(ui::TableView&, long) {
    return 1;
}

std::shared_ptr<ui::TableViewCell>
MyLateralMenuViewController::tableViewCellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath&) {
    auto cell = table.dequeueReusableCellWithIdentifier(cellIdentifier);
    // A reused cell can still carry the look of its earlier row. The reset comes before the
    // accessory is set, so it cannot undo it.
    MyUtils::resetCell(cell);
    if (cell)
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

double MyLateralMenuViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return 50;
}

void MyLateralMenuViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {}
