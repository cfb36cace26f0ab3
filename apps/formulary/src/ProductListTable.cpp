/*
 * Supplies the product rows and the step to the detail for screens that show a product list. A
 * screen registers the cell first, since cellForRow asks the table for it by the same identifier.
 * The list is passed in on each call, so nothing is kept here.
 */
#include "ProductListTable.h"

#include "MyProductTableViewCell.h"
#include "MyProductViewController.h"
#include "MyUtils.h"

#include "ui/IndexPath.h"
#include "ui/NavigationController.h"
#include "ui/Nib.h"
#include "ui/TableView.h"

void ProductListTable::registerCell(ui::TableView& tableView) {
    tableView.registerNibForCellReuseIdentifier(ui::Nib::nibWithNibNameBundle("MyProductTableViewCell"),
                                                "cellProductIdentifier");
}

std::shared_ptr<ui::TableViewCell> ProductListTable::cellForRow(ui::TableView& tableView,
                                                                const Products& products,
                                                                const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<MyProductTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier("cellProductIdentifier"));
    // Null when the table returns no cell or one of another class.
    if (!cell)
        return nullptr;
    MyUtils::resetCell(cell);
    // The cast turns a negative row into a huge number, so this one comparison rejects it as well.
    if (size_t(indexPath.row) < products.size())
        cell->setProduct(products[size_t(indexPath.row)]);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void ProductListTable::openProduct(ui::ViewController& screen, const Products& products,
                                   const ui::IndexPath& indexPath) {
    if (size_t(indexPath.row) >= products.size())
        return;
    // A screen outside a navigation controller opens nothing.
    if (auto navigation = screen.navigationController())
        navigation->pushViewControllerAnimated(
            MyProductViewController::initWithProduct(products[size_t(indexPath.row)]), true);
}
