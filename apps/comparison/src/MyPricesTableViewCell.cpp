/*
 * Fills one reusable table cell as a product row, a total row or a header row. The three forms
 * share the same bound views: each form starts with hideAll and then shows just the views it
 * needs, so no state of the former use stays visible. The views are held weakly, and a view that
 * is gone is skipped. The product form also keeps the entry it was given, which a remove tap later
 * hands back to the screen set by initialize.
 */
#include "MyPricesTableViewCell.h"

#include "MedicinePair.h"
#include "MyMedicine.h"
#include "MyPricesViewController.h"
#include "PriceFormat.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayoutBindings.h"
#include "ui/ViewClassRegistry.h"

UI_REGISTER_VIEW_CLASS(MyPricesTableViewCell);

namespace {

template <class V> void show(const std::weak_ptr<V>& view, bool visible = true) {
    if (auto v = view.lock())
        v->setHidden(!visible);
}

void setText(const std::weak_ptr<ui::Label>& label, const std::string& text) {
    if (auto l = label.lock())
        l->setText(text);
}

// Name, description and price of one side of the pair; empty when it is missing.
void showProduct(const std::shared_ptr<MyMedicine>& medicine, const std::weak_ptr<ui::Label>& name,
                 const std::weak_ptr<ui::Label>& description, const std::weak_ptr<ui::Label>& price) {
    // A missing product writes empty texts instead of leaving the labels alone, because a reused
    // cell would otherwise still show the former row's product. An existing product without a name
    // also gives an empty text.
    setText(name, medicine ? medicine->name().value_or("") : "");
    setText(description, medicine ? medicine->desc().value_or("") : "");
    setText(price, medicine ? PriceFormat::price(medicine->getPriceFloat()) : "");
}

} // namespace

const ui::LayoutBindings* MyPricesTableViewCell::layoutBindings() const {
    using C = MyPricesTableViewCell;
    // Built once and shared by all cells: the entries are pointers to members, not to the views of
    // one cell. Being static, the table outlives the call that returns its address.
    static const ui::LayoutBindings table{
        ui::outlet("kv_price", &C::kv_price),
        ui::outlet("kv_name", &C::kv_name),
        ui::outlet("kv_header", &C::kv_header),
        ui::outlet("kv_description", &C::kv_description),
        ui::outlet("kv_back", &C::kv_back),
        ui::outlet("kv_back_price", &C::kv_back_price),
        ui::outlet("brand_price", &C::brand_price),
        ui::outlet("brand_name", &C::brand_name),
        ui::outlet("brand_header", &C::brand_header),
        ui::outlet("brand_total", &C::brand_total),
        ui::outlet("brand_description", &C::brand_description),
        ui::outlet("brand_back", &C::brand_back),
        ui::outlet("brand_back_price", &C::brand_back_price),
        ui::outlet("saving_price", &C::saving_price),
        ui::outlet("saving_total_price", &C::saving_total_price),
        ui::outlet("saving_header", &C::saving_header),
        ui::outlet("button_remove", &C::button_remove),
        ui::outlet("saving_back", &C::saving_back),
        ui::outlet("saving_back_total", &C::saving_back_total),
        ui::outlet("saving_euro", &C::saving_euro),
        ui::outlet("saving_euro_total", &C::saving_euro_total),
        ui::action("removeClicked:", &C::removeClicked),
    };
    return &table;
}

void MyPricesTableViewCell::initialize(const std::shared_ptr<MyPricesViewController>& screen) {
    // Held weakly, so a cell that the table keeps for reuse does not keep the screen alive.
    _priceViewController = screen;
}

void MyPricesTableViewCell::hideAll() {
    // These lists and the button below cover every outlet of the cell. A new outlet must be added
    // here too, or it stays visible when the cell changes form. The texts are kept; only
    // visibility changes.
    for (auto* label : {&kv_price, &kv_name, &kv_header, &kv_description, &brand_price, &brand_name,
                        &brand_header, &brand_total, &brand_description, &saving_price, &saving_total_price,
                        &saving_header, &saving_euro, &saving_euro_total})
        show(*label, false);
    for (auto* image :
         {&kv_back, &kv_back_price, &brand_back, &brand_back_price, &saving_back, &saving_back_total})
        show(*image, false);
    show(button_remove, false);
}

void MyPricesTableViewCell::useAsHeader() {
    hideAll();
    show(kv_header);
    show(brand_header);
    show(saving_header);
}

void MyPricesTableViewCell::setProductsWithKVAndBrand(const std::shared_ptr<MyMedicine>& selected,
                                                      const std::shared_ptr<MyMedicine>& kv,
                                                      const std::shared_ptr<MyMedicine>& brand) {
    _medSelected = selected;
    _medKV = kv;
    _medBrand = brand;
    hideAll();
    for (auto* label :
         {&kv_price, &kv_name, &kv_description, &brand_price, &brand_name, &brand_description, &saving_price})
        show(*label);
    for (auto* image : {&kv_back, &kv_back_price, &brand_back, &brand_back_price, &saving_back})
        show(*image);
    showProduct(kv, kv_name, kv_description, kv_price);
    showProduct(brand, brand_name, brand_description, brand_price);
    show(button_remove);
    // Tests whether there is a saving, not whether it is nonzero: equal prices give "0,00", and
    // only an incomplete pair gives "-".
    if (auto saving = MedicinePair{kv, brand}.saving())
        setText(saving_price, PriceFormat::saving(*saving));
    else
        setText(saving_price, "-");
    show(saving_euro);
}

void MyPricesTableViewCell::useAsTotal(const std::string& total) {
    hideAll();
    // Only the amount is written below; the caption and the euro sign are merely made visible with
    // the text they already have.
    show(brand_total);
    show(saving_total_price);
    show(saving_back_total);
    show(saving_euro_total);
    setText(saving_total_price, PriceFormat::withDecimalComma(total));
}

void MyPricesTableViewCell::removeClicked(ui::Control*) {
    // Passes the picked entry, not the own or brand product, because the screen removes by pointer
    // and either side may be the one picked. Once the screen is gone, the tap does nothing.
    if (auto screen = _priceViewController.lock())
        screen->removeMedicineSelected(_medSelected);
}
