/*
 * Holds the download and display rules that product pictures and documents share. fetchAndStore
 * turns a download into checked, stored and saved bytes before it reports back. applyPictureRule
 * sets the views from what the product holds and, if need be, starts the caller's fetch, whose
 * success leads back to the caller's refresh.
 */
#include "ProductFiles.h"

#include "MyCoreDataManager.h"
#include "MyNetworkManager.h"
#include "MyProduct.h"
#include "MyUtils.h"

#include "foundation/Error.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Image.h"
#include "ui/ImageView.h"

void ProductFiles::fetchAndStore(const std::string& url, Fits fits, Store store,
                                 DataDownloader::Completion completion, DataDownloader::Progress progress) {
    MyNetworkManager::instance()->downloadDataFromUrlWithBlockWithProgress(
        url,
        [fits = std::move(fits), store = std::move(store), completion = std::move(completion)](
            std::optional<ns::Data> data, const std::shared_ptr<ns::Error>& error) {
            std::shared_ptr<ns::Error> result = error;
            // Bytes of the wrong kind, such as an error page sent in place of a PDF, are dropped
            // and count as a failure.
            if (data && !fits(*data)) {
                data.reset();
                result = ns::Error::emptyError();
            }
            // Covers a download that ended with neither bytes nor an error, so the completion
            // still gets the empty error.
            if (!data && !result)
                result = ns::Error::emptyError();
            // Order matters: completions redraw from the product, so it has to hold the bytes
            // before they run.
            store(data);
            MyCoreDataManager::instance()->save();
            if (completion)
                completion(data, result);
        },
        std::move(progress));
}

void ProductFiles::applyPictureRule(const MyProduct& product, const std::shared_ptr<ui::ImageView>& view,
                                    const std::shared_ptr<ui::ActivityIndicatorView>& loading,
                                    const Fetch& fetch, std::function<void()> again) {
    if (auto data = product.imageData()) {
        if (view) {
            view->setImage(ui::Image::imageWithData(*data));
            view->setHidden(false);
        }
        if (loading)
            loading->setHidden(true);
        return;
    }
    // Only reached with no stored picture. The address decides whether the indicator shows and the
    // fetch starts.
    bool hasAddress = !MyUtils::isStringEmptyOrNull(product.imageUrl());
    if (view)
        view->setHidden(true);
    if (loading)
        loading->setHidden(!hasAddress);
    if (!hasAddress)
        return;
    fetch([again = std::move(again)](std::optional<ns::Data> bytes, const std::shared_ptr<ns::Error>&) {
        // Without bytes nothing is called, so a failed fetch does not start itself over.
        if (bytes && again)
            again();
    });
}
