#include "ProductFiles.h"

#include "MyCoreDataManager.h"
#include "MyNetworkManager.h"

#include "foundation/Error.h"
#include "ui/Image.h"

#include <cstring>

bool ProductFiles::isPicture(const ns::Data& data) { return data.length() > 0 && ui::Image::imageWithData(data); }

bool ProductFiles::isPdf(const ns::Data& data) {
    return data.length() >= 4 && std::memcmp(data.bytes(), "%PDF", 4) == 0;
}

void ProductFiles::fetchAndStore(const std::string& url, Fits fits, Store store, DataDownloader::Completion completion,
                                 DataDownloader::Progress progress) {
    MyNetworkManager::instance()->downloadDataFromUrlWithBlockWithProgress(
        url,
        [fits = std::move(fits), store = std::move(store), completion = std::move(completion)](
            std::optional<ns::Data> data, const std::shared_ptr<ns::Error>& error) {
            std::shared_ptr<ns::Error> result = error;
            if (data && !fits(*data)) {
                data.reset();
                result = ns::Error::emptyError();
            }
            if (!data && !result)
                result = ns::Error::emptyError();
            store(data);
            MyCoreDataManager::instance()->save();
            if (completion)
                completion(data, result);
        },
        std::move(progress));
}
