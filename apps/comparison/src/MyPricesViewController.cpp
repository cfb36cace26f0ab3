/*
 * Keeps the list of picked medicines and serves it to the table as product rows followed by a
 * total row. The picker hands its result to mergeSelected, a cell's remove button calls
 * removeMedicineSelected, and both end in a reload, so the rows and the total are worked out again
 * from the list. Closing goes through an action sheet, whose answer comes back to this object as
 * the delegate. The list lives only in this object, and loading the view empties it.
 */
#include "MyPricesViewController.h"

#include "MedicinePair.h"
#include "MedicineSelection.h"
#include "MyAppColors.h"
#include "MyMedListViewController.h"
#include "MyMedicine.h"
#include "MyPricesTableViewCell.h"
#include "MyUtils.h"
#include "PriceFormat.h"
#include "foundation/Bundle.h"
#include "ui/ActionSheet.h"
#include "ui/BarButtonItem.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationController.h"
#include "ui/Nib.h"
#include "ui/TableView.h"

#include <algorithm>

MyPricesViewController::MyPricesViewController() = default;

const ui::LayoutBindings* MyPricesViewController::layoutBindings() const {
    static const ui::LayoutBindings table{
        ui::outlet("tableView", &MyPricesViewController::tableView),
        ui::action("addButton:", &MyPricesViewController::addButton),
    };
    return &table;
}

void MyPricesViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // Anything merged before the view has loaded is dropped here, so callers must show the screen
    // first and merge afterwards.
    _medSelected.clear();
    // The identifier must be the one used when a cell is dequeued, and the registration must come
    // before the first row is asked for.
    if (auto table = tableView.lock())
        table->registerNibForCellReuseIdentifier(ui::Nib::nibWithNibNameBundle("MyPricesTableViewCell"),
                                                 "cellPriceIdentifier");
    MyAppColors::instance()->updateTitleOnNavigationBarWithTitle(navigationItem(), "KV - Miradune");
    MyAppColors::instance()->updateColorsOnNavigationBar(navigationController());
    navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(
        "CHIUDI", ui::BarButtonItemStyle::Plain, sharedAs<MyPricesViewController>(),
        &MyPricesViewController::close));
}

void MyPricesViewController::close() {
    // Only asks; the screen is left in actionSheetClickedButtonAtIndex once the user confirms.
    showCloseWarning();
}

void MyPricesViewController::reloadData() {
    if (auto table = tableView.lock())
        table->reloadData();
}

void MyPricesViewController::addButton(ui::Control*) {
    auto picker = MyMedListViewController::initWithAlreadySelected(_medSelected);
    // The picker stores the callback, so it captures the screen weakly: a late result neither
    // keeps the screen alive nor reaches a destroyed one.
    std::weak_ptr<MyPricesViewController> weakSelf = sharedAs<MyPricesViewController>();
    picker->setSavedPressed([weakSelf](const std::optional<Medicines>& selected) {
        if (auto self = weakSelf.lock())
            self->mergeSelected(selected);
    });
    if (auto navigation = navigationController())
        navigation->pushViewControllerAnimated(picker, true);
}

void MyPricesViewController::mergeSelected(const std::optional<Medicines>& selected) {
    // No result leaves the table untouched, while an empty result runs through the loop and
    // reloads the same rows.
    if (!selected)
        return;
    for (const auto& medicine : *selected) {
        if (!medicine)
            continue;
        // The search covers the list as it grows, so a repeat within one result is dropped too:
        // merging X, Y, X into an empty list gives X, Y. New entries go to the end, which keeps
        // the order of picking.
        bool inList = std::any_of(_medSelected.begin(), _medSelected.end(), [&](const auto& entry) {
            return MedicineSelection::isSameMedicine(*entry, *medicine);
        });
        if (!inList)
            _medSelected.push_back(medicine);
    }
    reloadData();
}

void MyPricesViewController::removeMedicineSelected(const std::shared_ptr<MyMedicine>& medicine) {
    // Compares pointers, unlike mergeSelected, which compares identity. It needs the very object
    // held in the list; another object for the same medicine removes nothing.
    std::erase(_medSelected, medicine);
    reloadData();
}

void MyPricesViewController::showCloseWarning() {
    auto sheet =
        ui::ActionSheet::initWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
            "Se chiudi la lista verrà resettata", sharedAs<MyPricesViewController>(),
            ns::Bundle::mainBundle().localizedStringForKeyValueTable("strlocAlertButtonCancel", "", ""),
            std::string("CHIUDI"));
    // The tag ties the sheet to the check in actionSheetClickedButtonAtIndex; both numbers must
    // change together.
    sheet->setTag(2);
    sheet->showInView(view());
}

void MyPricesViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet& actionSheet, long buttonIndex) {
    // Index 0 is the destructive "CHIUDI" button. Cancel arrives with another index and so leaves
    // the screen and its list as they are.
    if (actionSheet.tag() == 2 && buttonIndex == 0) {
        if (auto navigation = navigationController())
            navigation->popViewControllerAnimated(true);
    }
}

long MyPricesViewController::numberOfSectionsInTableView(ui::TableView&) {
    return 1;
}

long MyPricesViewController::tableViewNumberOfRowsInSection(ui::TableView&, long) {
    // One more row than entries, for the total: two medicines give three rows. An empty list has
    // no total row either.
    return _medSelected.empty() ? 0 : long(_medSelected.size()) + 1;
}

std::string MyPricesViewController::tableViewTitleForHeaderInSection(ui::TableView&, long) {
    return "";
}

std::string MyPricesViewController::tableViewTitleForFooterInSection(ui::TableView&, long) {
    return "";
}

std::shared_ptr<ui::TableViewCell>
MyPricesViewController::tableViewCellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<MyPricesTableViewCell>(
        table.dequeueReusableCellWithIdentifier("cellPriceIdentifier"));
    if (!cell)
        return nullptr;
    MyUtils::resetCell(cell);
    cell->initialize(sharedAs<MyPricesViewController>());
    auto lookup = MedicinePair::storeLookup();
    size_t row = size_t(indexPath.row);
    // The row just past the last entry is the total: with two entries, rows 0 and 1 are products
    // and row 2 is the total. A row beyond that matches neither branch and leaves the cell without
    // a form.
    if (row == _medSelected.size()) {
        cell->useAsTotal(PriceFormat::total(MedicinePair::totalSaving(_medSelected, lookup)));
    } else if (row < _medSelected.size()) {
        const auto& entry = _medSelected[row];
        auto pair = MedicinePair::pairForEntry(entry, lookup);
        // The entry goes along with the pair because it may be either side of it, and the remove
        // button needs to know which one was picked.
        cell->setProductsWithKVAndBrand(entry, pair.own, pair.brand);
    }
    return cell;
}

double MyPricesViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return 85;
}
