/*
 * Shows one product and completes it with what is not stored yet. viewDidLoad fills the labels,
 * then updateImage and updateRCP each show the stored content or start a download that calls them
 * again when bytes arrive. The downloaded bytes live in the product, not in the screen, so the
 * open actions simply read them from there. Mailing is a separate path: it sends the document's
 * address and does not wait for the download.
 */
#include "MyProductViewController.h"

#include "DocumentMail.h"
#include "DownloadedContent.h"
#include "MyProduct.h"
#include "MyProductManager.h"
#include "MyProductTableViewCell.h"
#include "MyUtils.h"
#include "ProductFiles.h"
#include "ProductOpeners.h"
#include "UIView+Additions.h"

#include "foundation/Error.h"
#include "foundation/Log.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationItem.h"

MyProductViewController::MyProductViewController(std::shared_ptr<MyProduct> product)
    : _product(std::move(product)) {}

std::shared_ptr<MyProductViewController>
MyProductViewController::initWithProduct(const std::shared_ptr<MyProduct>& product) {
    return std::make_shared<MyProductViewController>(product);
}

const ui::LayoutBindings* MyProductViewController::layoutBindings() const {
    // One table serves every instance, since it records members and not objects. The action
    // entries tie the layout's selectors, colon included, to the two open methods.
    static const ui::LayoutBindings table{
        ui::outlet("imageView", &MyProductViewController::imageView),
        ui::outlet("imageLoading", &MyProductViewController::imageLoading),
        ui::outlet("imageOpenButton", &MyProductViewController::imageOpenButton),
        ui::outlet("nameLabel", &MyProductViewController::nameLabel),
        ui::outlet("nameDetailsLabel", &MyProductViewController::nameDetailsLabel),
        ui::outlet("statusMessageLabel", &MyProductViewController::statusMessageLabel),
        ui::outlet("downloadButton", &MyProductViewController::downloadButton),
        ui::outlet("downloadIndicator", &MyProductViewController::downloadIndicator),
        ui::action("openImage:", &MyProductViewController::openImage),
        ui::action("openRCP:", &MyProductViewController::openRCP),
    };
    return &table;
}

void MyProductViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
        "Invia RCP", ui::BarButtonItemStyle::Plain, sharedAs<MyProductViewController>(),
        &MyProductViewController::sendRCP));
    if (auto label = nameLabel.lock())
        label->setText(_product ? _product->name().value_or(std::string()) : std::string());
    if (auto label = nameDetailsLabel.lock())
        label->setText(_product ? _product->nameDetails().value_or(std::string()) : std::string());
    // Emptied before updateRCP runs, which may start a fetch that writes an error here. Clearing
    // it afterwards could wipe out that message.
    if (auto label = statusMessageLabel.lock())
        label->setText("");
    if (auto button = downloadButton.lock())
        button->layer()->setCornerRadius(5);
    // Both come after the labels are set and may start a download each; the two run independently
    // of one another.
    updateImage();
    updateRCP();
}

void MyProductViewController::openImage(ui::Control*) {
    // Until a picture is stored a tap does nothing. The test also guards the dereference of the
    // optional.
    if (_product && _product->imageData())
        ProductOpeners::showImage(*this, *_product->imageData());
}

void MyProductViewController::openRCP(ui::Control*) {
    // The reader gets the entity identifier along with the bytes, or an empty string when the
    // product has none.
    if (_product && _product->rcpData())
        ProductOpeners::showPdf(*this, *_product->rcpData(), _product->entityID().value_or(std::string()));
}

void MyProductViewController::sendRCP() {
    // The test is about the address, not the stored bytes. The mail can therefore be sent while
    // the document is still downloading or after the download failed.
    if (MyProductManager::instance()->hasRcp(_product))
        sendEmail();
    else
        UIViewAdditions::alertWithTitleWithMessage("", "Rcp non disponibile");
}

void MyProductViewController::updateImage() {
    if (!_product)
        return;
    // The closures hold the screen weakly, so a running download does not keep a closed screen
    // alive.
    std::weak_ptr<MyProductViewController> weakSelf = sharedAs<MyProductViewController>();
    // The product is captured by itself, next to the weak screen, and the fetch stores into that
    // one. The last block runs only after bytes arrived; by then the picture is stored, so the
    // second pass shows it and does not download again.
    ProductFiles::applyPictureRule(
        *_product, imageView.lock(), imageLoading.lock(),
        [weakSelf, product = _product](DataDownloader::Completion done) {
            if (auto self = weakSelf.lock())
                self->downloadAndSaveProductImageWithBlockWithProgress(product, std::move(done), nullptr);
        },
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->updateImage();
        });
}

void MyProductViewController::downloadAndSaveProductImageWithBlockWithProgress(
    const std::shared_ptr<MyProduct>& product, DataDownloader::Completion completion,
    DataDownloader::Progress progress) {
    // Shares the row's fetch, so a picture loaded from either place passes the same check and ends
    // up in the same product field.
    MyProductTableViewCell::downloadAndSaveProductImageWithBlockWithProgress(product, std::move(completion),
                                                                             std::move(progress));
}

void MyProductViewController::updateRCP() {
    auto button = downloadButton.lock();
    auto indicator = downloadIndicator.lock();
    if (!_product)
        return;
    // Three cases follow. A stored document wins, even without an address: the button reads
    // "Visualizza RCP". Neither document nor address gives "RCP non disponibile". An address
    // without a document falls through to the download.
    bool hasAddress = MyProductManager::instance()->hasRcp(_product);
    bool stored = _product->rcpData().has_value();
    if (stored || !hasAddress) {
        if (button)
            button->setTitleForState(stored ? "Visualizza RCP" : "RCP non disponibile",
                                     ui::ControlState::Normal);
        if (indicator)
            indicator->setHidden(true);
        // Leaving here is what ends the cycle: after a successful download updateRCP runs again,
        // finds the document stored and starts no second fetch.
        return;
    }
    if (button)
        button->setTitleForState("Downloading...", ui::ControlState::Normal);
    if (indicator) {
        indicator->setHidden(false);
        indicator->startAnimating();
    }
    std::weak_ptr<MyProductViewController> weakSelf = sharedAs<MyProductViewController>();
    // No progress block is passed; the indicator only shows that work is going on. The completion
    // must look the screen up again, because it may have been closed in the meantime.
    downloadAndSaveProductRCPWithBlockWithProgress(
        _product,
        [weakSelf](std::optional<ns::Data> bytes, const std::shared_ptr<ns::Error>&) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // The bytes themselves are not used here, they only signal success. fetchAndStore has
            // put them in the product before this runs, and updateRCP reads them from there. A
            // failure writes the message and does not retry.
            if (bytes)
                self->updateRCP();
            else if (auto label = self->statusMessageLabel.lock())
                label->setText("Errore durante il download... Riprovare...");
        },
        nullptr);
}

void MyProductViewController::downloadAndSaveProductRCPWithBlockWithProgress(
    const std::shared_ptr<MyProduct>& product, DataDownloader::Completion completion,
    DataDownloader::Progress progress) {
    // The completion is told about a missing address at once, within this call, and the product is
    // left as it was. An empty completion is allowed, hence the test before calling it.
    if (!product || !product->rcpUrl()) {
        if (completion)
            completion(std::nullopt, ns::Error::emptyError());
        ns::Log("Object downloadAndSaveRcpWithBlock : No url");
        return;
    }
    // Same path as the picture, with the PDF check in place of the picture check. The store block
    // runs on failure too and then sets the document to no bytes.
    ProductFiles::fetchAndStore(
        MyProductManager::instance()->getCompletePdfUrl(product), DownloadedContent::isPdf,
        [product](const std::optional<ns::Data>& bytes) { product->setRcpData(bytes); },
        std::move(completion), std::move(progress));
}

void MyProductViewController::sendEmail() {
    auto manager = MyProductManager::instance();
    // The values are listed in the order of the two places in the default text: the full name for
    // the first "%@", the document's address for the second.
    std::string body = DocumentMail::fillPlaces(
        DocumentMail::bodyText("BACKEND_MAIL_BODY_SEND_RCP",
                               "Salve, \nCome da accordi ecco il seguente RCP\n\n %@\n\nlink: %@"),
        {manager->getProductFullName(_product), manager->getCompletePdfUrl(_product)});
    // A product named "Alfa" gives "RCP : Alfa"; without a product or a name the place is filled
    // with an empty string.
    std::string subject = DocumentMail::fillPlaces(
        "RCP : %@", {_product ? _product->name().value_or(std::string()) : std::string()});
    DocumentMail::present(*this, sharedAs<MyProductViewController>(), subject, body);
}

void MyProductViewController::mailComposeControllerDidFinishWithResultError(
    ui::MailComposeViewController& controller, ui::MailComposeResult result,
    const std::shared_ptr<ns::Error>&) {
    // The counterpart of DocumentMail::present in sendEmail. The error is not looked at, only the
    // composer and its result are passed on.
    DocumentMail::finish(controller, result);
}
