#pragma once

#include "DataDownloader.h"

#include "foundation/Data.h"

#include <functional>
#include <optional>
#include <string>

// The fetches of product pictures, characteristics documents and price
// lists: the progress download of one address, whose bytes are kept only
// when they are what was asked for (a picture that decodes, a document that
// starts "%PDF"); anything else ends as a failed fetch. The result (no bytes
// on failure) is handed to the store block and the store saved before the
// completion runs.
class ProductFiles {
public:
    using Fits = std::function<bool(const ns::Data&)>;
    using Store = std::function<void(const std::optional<ns::Data>&)>;

    static bool isPicture(const ns::Data& data);
    static bool isPdf(const ns::Data& data);

    static void fetchAndStore(const std::string& url, Fits fits, Store store, DataDownloader::Completion completion,
                              DataDownloader::Progress progress);
};
