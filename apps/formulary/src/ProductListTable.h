#pragma once

#include <memory>
#include <vector>

class MyProduct;
namespace ui {
class TableView;
class TableViewCell;
class ViewController;
struct IndexPath;
} // namespace ui

// The table of product rows that the product search and the area product
// list share: 120-point rows of product cells with the disclosure mark; a
// selected row pushes the product's detail.
class ProductListTable {
public:
    using Products = std::vector<std::shared_ptr<MyProduct>>;

    static constexpr double rowHeight = 120;

    static void registerCell(ui::TableView& tableView);
    static std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView, const Products& products,
                                                         const ui::IndexPath& indexPath);
    static void openProduct(ui::ViewController& screen, const Products& products,
                            const ui::IndexPath& indexPath);
};
