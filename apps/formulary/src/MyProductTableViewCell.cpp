/*
 * Fills a product row and gets its picture when needed. setProduct writes the texts and calls
 * updateImage, which leaves the choice between stored picture, hidden view and download to
 * ProductFiles::applyPictureRule. A download goes through the static fetch at the end, which the
 * product detail screen calls too. When bytes have arrived, updateImage runs again and finds the
 * picture in the product.
 */
#include "MyProductTableViewCell.h"

#include "DownloadedContent.h"
#include "MyProduct.h"
#include "MyProductManager.h"
#include "MyUtils.h"
#include "ProductFiles.h"

#include "foundation/Error.h"
#include "foundation/Log.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayoutBindings.h"
#include "ui/ViewClassRegistry.h"

UI_REGISTER_VIEW_CLASS(MyProductTableViewCell);

const ui::LayoutBindings* MyProductTableViewCell::layoutBindings() const {
    // Built once, on the first call, and shared by the cells: it holds member pointers, not the
    // views of one cell.
    static const ui::LayoutBindings table{
        ui::outlet("imageView", &MyProductTableViewCell::imageViewOutlet),
        ui::outlet("nameLabel", &MyProductTableViewCell::nameLabel),
        ui::outlet("nameDetailsLabel", &MyProductTableViewCell::nameDetailsLabel),
        ui::outlet("imageLoading", &MyProductTableViewCell::imageLoading),
    };
    return &table;
}

void MyProductTableViewCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    // The picture view takes the place of the cell's own image view.
    if (auto view = imageViewOutlet.lock())
        setImageView(view);
}

void MyProductTableViewCell::setProduct(const std::shared_ptr<MyProduct>& product) {
    // Kept first, because updateImage reads the product from here. A null product or a missing
    // text sets an empty string, so a reused row drops the previous wording.
    _product = product;
    if (auto label = nameLabel.lock())
        label->setText(product ? product->name().value_or(std::string()) : std::string());
    if (auto label = nameDetailsLabel.lock())
        label->setText(product ? product->nameDetails().value_or(std::string()) : std::string());
    updateImage();
}

void MyProductTableViewCell::updateImage() {
    if (!_product)
        return;
    // The completion acts on the cell as it is then, whichever product it shows.
    std::weak_ptr<MyProductTableViewCell> weakSelf =
        std::static_pointer_cast<MyProductTableViewCell>(shared_from_this());
    // The row may be given another product while the download runs. The copy ties the bytes to the
    // product they were requested for.
    auto product = _product;
    ProductFiles::applyPictureRule(
        *product, imageViewOutlet.lock(), imageLoading.lock(),
        [product](DataDownloader::Completion done) {
            downloadAndSaveProductImageWithBlockWithProgress(product, std::move(done), nullptr);
        },
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->updateImage();
        });
}

void MyProductTableViewCell::downloadAndSaveProductImageWithBlockWithProgress(
    const std::shared_ptr<MyProduct>& product, DataDownloader::Completion completion,
    DataDownloader::Progress progress) {
    // With no address nothing is stored or saved, and the completion runs before this call
    // returns.
    if (!product || !product->imageUrl()) {
        if (completion)
            completion(std::nullopt, ns::Error::emptyError());
        ns::Log("Object downloadAndSaveWithBlock : No url");
        return;
    }
    // The store block holds the shared pointer, so the product object outlives the download even
    // if the row has moved on.
    ProductFiles::fetchAndStore(
        MyProductManager::instance()->getCompleteImageUrl(product), DownloadedContent::isPicture,
        [product](const std::optional<ns::Data>& bytes) { product->setImageData(bytes); },
        std::move(completion), std::move(progress));
}
