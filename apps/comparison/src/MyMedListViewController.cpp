/*
 * Shows the medicines in a searchable table and returns the ticked ones. Loading the view fetches
 * the full list once; each change of the search text derives the shown rows from it, and the table
 * callbacks read those rows. Ticks live apart from the rows, so filtering does not lose them.
 * Confirming passes the ticks to the result block and then leaves the screen.
 */
#include "MyMedListViewController.h"

#include "AutoSingleLabelTableViewCell.h"
#include "MedicineSearch.h"
#include "MyAppColors.h"
#include "MyDataManager.h"
#include "MyMedicine.h"
#include "MyUtils.h"
#include "foundation/Format.h"
#include "ui/BarButtonItem.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationController.h"
#include "ui/Nib.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/TapGestureRecognizer.h"

MyMedListViewController::MyMedListViewController(Medicines alreadySelected)
    : _selection(std::move(alreadySelected)) {}

std::shared_ptr<MyMedListViewController>
MyMedListViewController::initWithAlreadySelected(const Medicines& alreadySelected) {
    return std::make_shared<MyMedListViewController>(alreadySelected);
}

const ui::LayoutBindings* MyMedListViewController::layoutBindings() const {
    static const ui::LayoutBindings table{
        ui::outlet("tableView", &MyMedListViewController::tableView),
        ui::outlet("searchBar", &MyMedListViewController::searchBar),
    };
    return &table;
}

void MyMedListViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // Loading the view again starts without ticks but keeps the greyed medicines. The list is
    // copied into the new selection before the old one is replaced.
    _selection = MedicineSelection(_selection.alreadySelected());
    // When the store gives no result, the picker works on an empty list.
    _allObjects = MyDataManager::instance()->allMedicine().value_or(Medicines{});
    // The table must know the cell identifier before rows are requested, because the cells are
    // dequeued by that name.
    if (auto table = tableView.lock())
        table->registerNibForCellReuseIdentifier(
            ui::Nib::nibWithNibNameBundle("AutoSingleLabelTableViewCell"), "cellAutoIdentifier");
    MyAppColors::instance()->updateTitleOnNavigationBarWithTitle(navigationItem(),
                                                                 "Scegli uno o più farmaci");
    MyAppColors::instance()->updateColorsOnNavigationBar(navigationController());
    navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
        "CONFERMA", ui::BarButtonItemStyle::Plain, sharedAs<MyMedListViewController>(),
        &MyMedListViewController::confirm));
    _tapRecognizer = std::make_shared<ui::TapGestureRecognizer>(sharedAs<MyMedListViewController>(),
                                                                &MyMedListViewController::viewTapped);
    // The recognizer covers the whole view. Letting touches through means a tap on a row can still
    // select it besides dismissing the keyboard.
    _tapRecognizer->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(_tapRecognizer);
    // Comes after the fetch, since it fills the rows from the full list; the empty text applies no
    // filter.
    reloadData("");
}

void MyMedListViewController::viewTapped() {
    if (auto bar = searchBar.lock())
        bar->resignFirstResponder();
}

// Deleting back to a single character brings the whole list back, as the filter text is then
// empty.
void MyMedListViewController::searchBarTextDidChange(ui::SearchBar&, const std::string& searchText) {
    reloadData(MedicineSearch::filterTextForSearchText(searchText));
}

// The block runs before the screen is popped, and also when nothing is ticked, in which case it
// receives an empty list.
void MyMedListViewController::confirm() {
    if (_savedPressed)
        _savedPressed(_selection.selected());
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void MyMedListViewController::reloadData(const std::string& text) {
    // Filtering starts from the full list rather than the rows on show, so shortening the text
    // brings medicines back.
    _objectsToShow = MedicineSearch::medicinesMatching(_allObjects, text);
    if (auto table = tableView.lock())
        table->reloadData();
}

long MyMedListViewController::numberOfSectionsInTableView(ui::TableView&) {
    return 1;
}

long MyMedListViewController::tableViewNumberOfRowsInSection(ui::TableView&, long) {
    return long(_objectsToShow.size());
}

std::string MyMedListViewController::tableViewTitleForHeaderInSection(ui::TableView&, long) {
    return "";
}

std::string MyMedListViewController::tableViewTitleForFooterInSection(ui::TableView&, long) {
    return "";
}

std::shared_ptr<ui::TableViewCell>
MyMedListViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                        const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<AutoSingleLabelTableViewCell>(
        table.dequeueReusableCellWithIdentifier("cellAutoIdentifier"));
    // Also covers a cell of another class, for which the cast gives null.
    if (!cell)
        return nullptr;
    // Cells are reused, so what an earlier row left behind is reset before this row's text and
    // colours are set.
    MyUtils::resetCell(cell);
    const auto& medicine = _objectsToShow.at(size_t(indexPath.row));
    cell->setMyLabelText(ns::format("%@ - %@", medicine->name(), medicine->desc()));
    switch (_selection.rowLook(*medicine)) {
    case MedicineSelection::RowLook::Ticked:
        cell->setTintColor(ui::Color::greenColor());
        cell->setBackgroundColor(MyUtils::colorFromHexString("#98e36e"));
        break;
    case MedicineSelection::RowLook::Plain:
        // White is set explicitly, since a reused cell may have been green or grey.
        cell->setBackgroundColor(ui::Color::whiteColor());
        break;
    case MedicineSelection::RowLook::Greyed:
        cell->setBackgroundColor(ui::Color::lightGrayColor());
        cell->setTintColor(ui::Color::darkGrayColor());
        break;
    }
    return cell;
}

void MyMedListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table,
                                                               const ui::IndexPath& indexPath) {
    // The cast turns a negative row into a huge number, so this one test rejects both ends of the
    // range.
    if (size_t(indexPath.row) >= _objectsToShow.size())
        return;
    // A greyed medicine changes nothing and needs no reload; otherwise the reload recolours the
    // rows from the selection.
    if (_selection.toggle(_objectsToShow[size_t(indexPath.row)]))
        table.reloadData();
}

double MyMedListViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return ui::TableViewAutomaticDimension;
}

double MyMedListViewController::tableViewEstimatedHeightForRowAtIndexPath(ui::TableView&,
                                                                          const ui::IndexPath&) {
    // A starting guess for rows not yet measured; the real height comes from the cell's own
    // layout.
    return 50;
}
