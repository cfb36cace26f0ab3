/*
 * Declares the detail screen of one product, which shows stored content and fetches what is
 * absent. updateImage and updateRCP are the two refresh steps: they can be called repeatedly, and
 * each starts a download only if its content is not stored and an address is known. The screen
 * also acts as the mail composer's delegate, so the end of a mail started by sendEmail comes back
 * to it.
 */
#pragma once

#include "DataDownloader.h"

#include "ui/MailComposeViewController.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

class MyProduct;
namespace ui {
class ActivityIndicatorView;
class Button;
class Control;
class ImageView;
class Label;
} // namespace ui

// One product: name, details, picture (a tap opens the image viewer) and
// its characteristics document ("RCP"), fetched when the screen opens if it
// is not stored yet and then opened in the reader; "Invia RCP" sends the
// document's address by e-mail.
class MyProductViewController : public ui::ViewController, public ui::MailComposeViewControllerDelegate {
public:
    // Public because initWithProduct builds the screen with std::make_shared, which needs an
    // accessible constructor.
    explicit MyProductViewController(std::shared_ptr<MyProduct> product);
    static std::shared_ptr<MyProductViewController>
    initWithProduct(const std::shared_ptr<MyProduct>& product);

    void viewDidLoad() override;
    void openImage(ui::Control* sender);
    void openRCP(ui::Control* sender);
    void sendRCP();
    // Does nothing without a product; otherwise safe to repeat once the picture is stored, as it
    // then only redraws.
    void updateImage();
    void downloadAndSaveProductImageWithBlockWithProgress(const std::shared_ptr<MyProduct>& product,
                                                          DataDownloader::Completion completion,
                                                          DataDownloader::Progress progress);
    void updateRCP();
    void downloadAndSaveProductRCPWithBlockWithProgress(const std::shared_ptr<MyProduct>& product,
                                                        DataDownloader::Completion completion,
                                                        DataDownloader::Progress progress);
    void sendEmail();
    void mailComposeControllerDidFinishWithResultError(ui::MailComposeViewController& controller,
                                                       ui::MailComposeResult result,
                                                       const std::shared_ptr<ns::Error>& error) override;

    const std::shared_ptr<MyProduct>& product() const { return _product; }
    const ui::LayoutBindings* layoutBindings() const override;

    // The views are held weakly, so the screen does not own them through these members. A view can
    // be absent: lock each one and test it before use.
    std::weak_ptr<ui::ImageView> imageView;
    std::weak_ptr<ui::ActivityIndicatorView> imageLoading;
    std::weak_ptr<ui::Button> imageOpenButton;
    std::weak_ptr<ui::Label> nameLabel;
    std::weak_ptr<ui::Label> nameDetailsLabel;
    std::weak_ptr<ui::Label> statusMessageLabel;
    std::weak_ptr<ui::Button> downloadButton;
    std::weak_ptr<ui::ActivityIndicatorView> downloadIndicator;

private:
    // Set once by the constructor and possibly null, which is why the methods test it before
    // reading from it.
    std::shared_ptr<MyProduct> _product;
};
