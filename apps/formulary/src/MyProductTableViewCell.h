#pragma once

#include "DataDownloader.h"

#include "ui/TableViewCell.h"

#include <memory>

class MyProduct;
namespace ui {
class ActivityIndicatorView;
class ImageView;
class Label;
} // namespace ui

// A product row (layout "MyProductTableViewCell", reuse identifier
// "cellProductIdentifier"): name, details and picture. A picture that is
// not stored yet is fetched once the row shows and kept in the product.
class MyProductTableViewCell : public ui::TableViewCell {
public:
    using ui::TableViewCell::TableViewCell;

    void awakeFromNib() override;
    void setProduct(const std::shared_ptr<MyProduct>& product);
    // The picture rule over the kept product: shows the stored picture, or
    // the indicator and a fetch when there is an address and no picture.
    void updateImage();
    // Fetches the product's picture and stores it (no bytes on failure),
    // saves the store, then calls the completion.
    static void downloadAndSaveProductImageWithBlockWithProgress(const std::shared_ptr<MyProduct>& product,
                                                                 DataDownloader::Completion completion,
                                                                 DataDownloader::Progress progress);

    const std::shared_ptr<MyProduct>& product() const { return _product; }
    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::ImageView> imageViewOutlet;
    std::weak_ptr<ui::Label> nameLabel;
    std::weak_ptr<ui::Label> nameDetailsLabel;
    std::weak_ptr<ui::ActivityIndicatorView> imageLoading;

private:
    std::shared_ptr<MyProduct> _product;
};
