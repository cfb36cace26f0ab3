#pragma once

#include "DataDownloader.h"

#include "foundation/Data.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The fetches of product pictures, characteristics documents and price
// lists: the progress download of one address, whose bytes are kept only
// when they are what was asked for (DownloadedContent: a picture that
// decodes, a document that starts "%PDF"); anything else ends as a failed
// fetch. The result (no bytes on failure) is handed to the store block and
// the store saved before the completion runs.
class MyProduct;
namespace ui {
class ActivityIndicatorView;
class ImageView;
} // namespace ui

class ProductFiles {
public:
    using Fits = std::function<bool(const ns::Data&)>;
    using Store = std::function<void(const std::optional<ns::Data>&)>;

    // The picture rule of the product rows and the detail: the stored picture
    // shown (decoded each time), else the view hidden and, when the product has
    // an address, the indicator shown and fetch() started with a completion
    // that calls again() once bytes arrived. Either view may be absent.
    using Fetch = std::function<void(DataDownloader::Completion)>;
    static void applyPictureRule(const MyProduct& product, const std::shared_ptr<ui::ImageView>& view,
                                 const std::shared_ptr<ui::ActivityIndicatorView>& loading,
                                 const Fetch& fetch, std::function<void()> again);

    static void fetchAndStore(const std::string& url, Fits fits, Store store,
                              DataDownloader::Completion completion, DataDownloader::Progress progress);
};
