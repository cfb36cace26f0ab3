/*
 * Shows the product list with a search bar and brings it up to date with a sync started when the
 * view loads. Products read from the store fill _search; a query picks _productsToShow from it and
 * reloads the table, whose row count, cells and taps read that one list. The stored products are
 * listed without waiting for the sync, and synchCompleted rereads them if the store's change count
 * has moved. A HUD is put up for the sync only while no first download has been recorded.
 */
#include "MyProductSearchViewController.h"

#include "MyAppColors.h"
#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyDataManager.h"
#include "MyNetworkAdapter.h"
#include "MyNetworkManager.h"
#include "MyProductAreaChooserViewController.h"
#include "MySystem.h"
#include "ProductListTable.h"
#include "ProductSearch.h"

#include "foundation/Bundle.h"
#include "store/ManagedObjectContext.h"
#include "ui/BarButtonItem.h"
#include "ui/Label.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationController.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/TapGestureRecognizer.h"

const ui::LayoutBindings* MyProductSearchViewController::layoutBindings() const {
    // One table serves all instances, as it holds pointers to members and no object's state.
    static const ui::LayoutBindings table{
        ui::outlet("tableView", &MyProductSearchViewController::tableView),
        ui::outlet("searchBar", &MyProductSearchViewController::searchBar),
        ui::outlet("aifaLabel", &MyProductSearchViewController::aifaLabel),
    };
    return &table;
}

void MyProductSearchViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // Read before the sync starts, so that _productsChangeCount marks the state before it and
    // synchCompleted can tell whether anything came in.
    readProducts();
    // Comes ahead of the sync, so that even a completion that ran at once would find the HUD up
    // and hide it.
    if (!MySystem::isDownloadEverythingOnce())
        showHUD(ns::Bundle::mainBundle().localizedStringForKeyValueTable("strlocUpdating", "", ""));
    // The sync may outlast the screen. The weak handle lets the controller go in the meantime, and
    // a late result is then ignored.
    std::weak_ptr<MyProductSearchViewController> weakSelf = sharedAs<MyProductSearchViewController>();
    if (auto adapter = MyNetworkManager::instance()->adapter())
        adapter->synchBaseDataWithCompletion([weakSelf](const std::shared_ptr<ns::Error>&) {
            if (auto self = weakSelf.lock())
                self->synchCompleted();
        });
    if (auto bar = searchBar.lock())
        bar->setTintColor(ui::Color::blackColor());
    if (auto table = tableView.lock())
        ProductListTable::registerCell(*table);
    MyAppColors::instance()->updateTitleOnNavigationBarWithTitle(navigationItem(), "Solvenna");
    MyAppColors::instance()->updateColorsOnNavigationBar(navigationController());
    navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
        "Aree", ui::BarButtonItemStyle::Plain, sharedAs<MyProductSearchViewController>(),
        &MyProductSearchViewController::openCategoryMode));
    _tapRecognizer = std::make_shared<ui::TapGestureRecognizer>(sharedAs<MyProductSearchViewController>(),
                                                                &MyProductSearchViewController::viewTapped);
    // With cancelling left on, the recognizer would take the tap away from the table, and rows
    // could not be selected.
    _tapRecognizer->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(_tapRecognizer);
    // Fills the table from what the store already holds, whatever the sync does later.
    reloadData("");
    // The constant, its text or the label may be missing; the label's text is then left alone.
    if (auto constant = MyDataManager::instance()->getConstants("BACKEND_AIFA_LABEL"))
        if (auto text = constant->valueString())
            if (auto label = aifaLabel.lock())
                label->setText(*text);
}

namespace {

// How often the store's products changed so far; nothing without a store.
std::optional<uint64_t> productsChangeCount() {
    auto context = MyCoreDataManager::instance()->managedObjectContext();
    return context ? std::optional<uint64_t>(context->changeCountOfEntity("MyProduct")) : std::nullopt;
}

} // namespace

// The enabled products by name, with their folded forms for the search.
void MyProductSearchViewController::readProducts() {
    // Count first, products second: a change between the two costs one needless reread, whereas
    // the other order could pair old products with the new count and hide the change from
    // synchCompleted.
    _productsChangeCount = productsChangeCount();
    _allProducts = MyDataManager::instance()->allProducts().value_or(Products{});
    // _search has to be refilled along with _allProducts, because the rows shown are drawn from
    // it.
    _search.setProducts(_allProducts);
}

// Whatever the result: the first download is done (unless the store could not
// be opened: then it took nothing in), and the whole list shows. The products
// are read again only when the store's changed since they were read: a sync
// that brought nothing leaves the same list.
void MyProductSearchViewController::synchCompleted() {
    if (MyCoreDataManager::instance()->hasStore())
        MySystem::setDownloadEverythingOnce(true);
    auto changes = productsChangeCount();
    // The separate test for an absent count is needed because two empty optionals compare equal,
    // which would look like an unchanged store. With a count of 4 from the last read, 4 keeps the
    // list and 6 rereads it.
    if (!changes || changes != _productsChangeCount)
        readProducts();
    // Called whether or not viewDidLoad put the HUD up.
    hideHUD();
    reloadData("");
}

void MyProductSearchViewController::searchBarTextDidChange(ui::SearchBar&, const std::string& searchText) {
    // reloadData takes a query, not the raw text of the bar, so the text is converted first.
    reloadData(ProductSearch::queryForSearchText(searchText));
}

void MyProductSearchViewController::searchBarSearchButtonClicked(ui::SearchBar&) {
    viewTapped();
}

// Like the search button, this only gives up the keyboard; the rows found so far stay.
void MyProductSearchViewController::searchBarCancelButtonClicked(ui::SearchBar&) {
    viewTapped();
}

void MyProductSearchViewController::viewTapped() {
    if (auto bar = searchBar.lock())
        bar->resignFirstResponder();
}

void MyProductSearchViewController::reloadData(const std::string& text) {
    // Replaced before the reload, since the table asks for its rows from this list; the two steps
    // must stay together.
    _productsToShow = _search.productsMatching(text);
    if (auto table = tableView.lock())
        table->reloadData();
}

void MyProductSearchViewController::openCategoryMode() {
    // A new chooser is made each time, so nothing carries over from an earlier visit. Without a
    // navigation controller the button does nothing.
    if (auto navigation = navigationController())
        navigation->pushViewControllerAnimated(std::make_shared<MyProductAreaChooserViewController>(), true);
}

long MyProductSearchViewController::numberOfSectionsInTableView(ui::TableView&) {
    return 1;
}

long MyProductSearchViewController::tableViewNumberOfRowsInSection(ui::TableView&, long) {
    return long(_productsToShow.size());
}

std::string MyProductSearchViewController::tableViewTitleForHeaderInSection(ui::TableView&, long) {
    return "";
}

std::string MyProductSearchViewController::tableViewTitleForFooterInSection(ui::TableView&, long) {
    return "";
}

std::shared_ptr<ui::TableViewCell>
MyProductSearchViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                              const ui::IndexPath& indexPath) {
    return ProductListTable::cellForRow(table, _productsToShow, indexPath);
}

void MyProductSearchViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&,
                                                                     const ui::IndexPath& indexPath) {
    // Must index the same list as cellForRow, or a tap would open a product other than the one on
    // the row.
    ProductListTable::openProduct(*this, _productsToShow, indexPath);
}

double MyProductSearchViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return ProductListTable::rowHeight;
}

double MyProductSearchViewController::tableViewEstimatedHeightForRowAtIndexPath(ui::TableView&,
                                                                                const ui::IndexPath&) {
    // The estimate equals the real height, so the table's scroll extent needs no correction as
    // rows appear.
    return ProductListTable::rowHeight;
}

void MyProductSearchViewController::showHUD() {
    showHUD(ns::Bundle::mainBundle().localizedStringForKeyValueTable("strlocLoggingIn", "", ""));
}

// Dereferences the view, which must therefore exist; viewDidLoad is the earliest caller here.
// Showing and hiding work on the single _overlay.
void MyProductSearchViewController::showHUD(const std::string& text) {
    _overlay.show(*view(), text);
}

void MyProductSearchViewController::showHudNow() {
    _overlay.showNow();
}

void MyProductSearchViewController::hideHUD() {
    hideHUDWithDuration(0.3f);
}

void MyProductSearchViewController::hideHUDWithDuration(float duration) {
    _overlay.hideWithDuration(duration);
}
