#pragma once

#include "ui/TableViewCell.h"

#include <memory>
#include <string>

class MyMedicine;
class MyPricesViewController;
namespace ui {
class Button;
class Control;
class ImageView;
class Label;
} // namespace ui

// A row of the price comparison (layout "MyPricesTableViewCell", reuse
// identifier "cellPriceIdentifier"): a pair with both prices and its saving,
// or the total saving, or the column headers.
class MyPricesTableViewCell : public ui::TableViewCell {
public:
    using ui::TableViewCell::TableViewCell;

    // The screen whose entry a remove tap takes out.
    void initialize(const std::shared_ptr<MyPricesViewController>& screen);
    void hideAll();
    void useAsHeader();
    // The product form: own product, brand product (either may be missing)
    // and the saving, or "-" when the pair is not complete.
    void setProductsWithKVAndBrand(const std::shared_ptr<MyMedicine>& selected,
                                   const std::shared_ptr<MyMedicine>& kv,
                                   const std::shared_ptr<MyMedicine>& brand);
    // The total form; the text gets its decimal comma here.
    void useAsTotal(const std::string& total);
    void removeClicked(ui::Control* sender);

    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::Label> kv_price, kv_name, kv_header, kv_description;
    std::weak_ptr<ui::ImageView> kv_back, kv_back_price;
    std::weak_ptr<ui::Label> brand_price, brand_name, brand_header, brand_total, brand_description;
    std::weak_ptr<ui::ImageView> brand_back, brand_back_price;
    std::weak_ptr<ui::Label> saving_price, saving_total_price, saving_header;
    std::weak_ptr<ui::Button> button_remove;
    std::weak_ptr<ui::ImageView> saving_back, saving_back_total;
    std::weak_ptr<ui::Label> saving_euro, saving_euro_total;

private:
    std::weak_ptr<MyPricesViewController> _priceViewController;
    std::shared_ptr<MyMedicine> _medSelected;
    std::shared_ptr<MyMedicine> _medKV;
    std::shared_ptr<MyMedicine> _medBrand;
};
