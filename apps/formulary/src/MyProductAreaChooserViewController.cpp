/*
 * Lists the therapeutic areas that occur among the enabled products and opens the product search
 * of the one tapped. Loading fetches the products once, derives the area codes from them and fills
 * the table; the table callbacks then read only that list of codes, with the row number as index.
 * Whatever changes the list must reload the table too, as reloadData does.
 */
#include "MyProductAreaChooserViewController.h"

#include "AreaCodes.h"
#include "AutoSingleLabelTableViewCell.h"
#include "MyAppColors.h"
#include "MyDataManager.h"
#include "MyProductAreaSearchViewController.h"
#include "MyProductManager.h"
#include "MyUtils.h"

#include "ui/IndexPath.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationController.h"
#include "ui/Nib.h"
#include "ui/TableView.h"

const ui::LayoutBindings* MyProductAreaChooserViewController::layoutBindings() const {
    // One static table serves every instance, because it holds a pointer to the member and not to
    // an object's own outlet.
    static const ui::LayoutBindings table{
        ui::outlet("tableView", &MyProductAreaChooserViewController::tableView),
    };
    return &table;
}

void MyProductAreaChooserViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // An absent result is treated as no products, which leaves the table without rows.
    _allProducts =
        MyDataManager::instance()->allProducts().value_or(std::vector<std::shared_ptr<MyProduct>>{});
    // The cell must be registered before rows are asked for, under the same identifier that the
    // row callback uses to dequeue it.
    if (auto table = tableView.lock())
        table->registerNibForCellReuseIdentifier(
            ui::Nib::nibWithNibNameBundle("AutoSingleLabelTableViewCell"), "cellAutoIdentifier");
    MyAppColors::instance()->updateTitleOnNavigationBarWithTitle(navigationItem(), "Aree Terapeutiche");
    MyAppColors::instance()->updateColorsOnNavigationBar(navigationController());
    reloadData();
}

void MyProductAreaChooserViewController::reloadData() {
    // Works from the products fetched in viewDidLoad and does not query again, so later changes in
    // the store do not show up here.
    _allCategories = AreaCodes::distinctSortedCodes(_allProducts);
    if (auto table = tableView.lock())
        table->reloadData();
}

long MyProductAreaChooserViewController::numberOfSectionsInTableView(ui::TableView&) {
    return 1;
}

long MyProductAreaChooserViewController::tableViewNumberOfRowsInSection(ui::TableView&, long) {
    return long(_allCategories.size());
}

std::string MyProductAreaChooserViewController::tableViewTitleForHeaderInSection(ui::TableView&, long) {
    return "";
}

std::string MyProductAreaChooserViewController::tableViewTitleForFooterInSection(ui::TableView&, long) {
    return "";
}

std::shared_ptr<ui::TableViewCell>
MyProductAreaChooserViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                   const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<AutoSingleLabelTableViewCell>(
        table.dequeueReusableCellWithIdentifier("cellAutoIdentifier"));
    // The cast to size_t also catches negative rows: -1 becomes the largest value and fails the
    // check. A row out of range returns the cell unfilled, and a cell of another class comes back
    // as null.
    if (!cell || size_t(indexPath.row) >= _allCategories.size())
        return cell;
    // Cells are reused while scrolling, so what the previous row left behind is reset before the
    // new text goes in.
    MyUtils::resetCell(cell);
    const std::string& code = _allCategories[size_t(indexPath.row)];
    // For code "A1" with the area name "Cardio" the row reads "A1 - Cardio".
    cell->setMyLabelText(code + " - " + MyProductManager::instance()->getAreaName(code));
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void MyProductAreaChooserViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&,
                                                                          const ui::IndexPath& indexPath) {
    if (size_t(indexPath.row) >= _allCategories.size())
        return;
    if (auto navigation = navigationController())
        navigation->pushViewControllerAnimated(
            MyProductAreaSearchViewController::initWithCategory(_allCategories[size_t(indexPath.row)]), true);
}

double MyProductAreaChooserViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                            const ui::IndexPath&) {
    // Rows take their height from their content, so long area names can wrap; the estimate of 50
    // below only stands in until a row is measured.
    return ui::TableViewAutomaticDimension;
}

double MyProductAreaChooserViewController::tableViewEstimatedHeightForRowAtIndexPath(ui::TableView&,
                                                                                     const ui::IndexPath&) {
    return 50;
}
