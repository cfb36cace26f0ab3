/*
 * Downloads single addresses without blocking the caller: a blocking read runs on the global queue
 * and its result is handed over on the main queue. The image and data downloads share
 * contentsOfURL, which folds every kind of failure into an empty optional, while the progress
 * download goes through a DataDownloader and reports an error object. Queued blocks capture the
 * address and the completion but not the manager, so resetting the shared instance doesn't cancel
 * them.
 */
#include "MyNetworkManager.h"

#include "foundation/SharedInstance.h"

#include "foundation/DispatchQueue.h"
#include "foundation/Log.h"
#include "net/HTTPURLResponse.h"
#include "net/URLConnection.h"
#include "net/URLError.h"
#include "ui/Image.h"

namespace {

// The whole body of the address, or nothing on any failure, a status that
// is no success included. Blocks the calling thread.
std::optional<ns::Data> contentsOfURL(const std::shared_ptr<net::URL>& url) {
    if (!url) {
        return std::nullopt;
    }
    std::shared_ptr<net::URLResponse> response;
    std::shared_ptr<ns::Error> error;
    auto data = net::URLConnection::sendSynchronousRequestReturningResponseError(
        net::URLRequest::requestWithURL(url), &response, &error);
    // The cast gives null for a missing response as well as for one that is not HTTP, so the
    // status is read only when there is one. A 404 with an HTML body therefore yields nothing, not
    // the error page.
    auto http = std::dynamic_pointer_cast<net::HTTPURLResponse>(response);
    if (!data || !http || !net::URLError::isSuccessStatusCode(http->statusCode())) {
        return std::nullopt;
    }
    return data;
}

} // namespace

std::shared_ptr<MyNetworkManager> MyNetworkManager::instance() {
    return ns::SharedInstance<MyNetworkManager>::shared().get([] {
        // The constructor is private, which rules out make_shared; this lambda may call it because
        // it sits inside a member function.
        std::shared_ptr<MyNetworkManager> manager(new MyNetworkManager());
        manager->initialize();
        return manager;
    });
}

void MyNetworkManager::resetInstance() {
    ns::SharedInstance<MyNetworkManager>::shared().reset();
}

void MyNetworkManager::initialize() {
    // Calling this again clears the flag but leaves the network adapter in place.
    dataDownloaded = false;
}

void MyNetworkManager::fetchImageFromURLCompletion(
    const std::string& url, std::function<void(std::shared_ptr<ui::Image> image)> completion) {
    auto address = net::URL::URLWithString(url);
    // The completion moves on to the main queue, so what it holds is released there.
    ns::DispatchQueue::global().async([address, completion = std::move(completion)]() mutable {
        auto data = contentsOfURL(address);
        // The enclosing lambda has to be mutable: with const captures these moves would silently
        // turn into copies.
        ns::DispatchQueue::main().async([data = std::move(data), completion = std::move(completion)] {
            completion(data ? ui::Image::imageWithData(*data) : nullptr);
        });
    });
}

void MyNetworkManager::downloadDataFromUrlWithBlock(
    const std::optional<std::string>& url, std::function<void(std::optional<ns::Data> data)> completion) {
    if (!url) {
        completion(std::nullopt);
        return;
    }
    // Only a missing string is answered on the spot; one that gives no URL still goes through both
    // queues and gets its empty answer later.
    auto address = net::URL::URLWithString(*url);
    ns::DispatchQueue::global().async([address, completion = std::move(completion)]() mutable {
        auto data = contentsOfURL(address);
        ns::DispatchQueue::main().async(
            [data = std::move(data), completion = std::move(completion)] { completion(data); });
    });
}

void MyNetworkManager::downloadDataFromUrlWithBlockWithProgress(const std::optional<std::string>& url,
                                                                DataDownloader::Completion completion,
                                                                DataDownloader::Progress progress) {
    if (!url) {
        ns::Log("downloadDataFromUrl: url NULL");
        if (completion) {
            completion(std::nullopt, ns::Error::emptyError());
        }
        return;
    }
    auto downloader = std::make_shared<DataDownloader>();
    downloader->downloadDataFromUrlWithBlockWithProgress(
        *url,
        [completion = std::move(completion)](std::optional<ns::Data> data,
                                             const std::shared_ptr<ns::Error>& error) {
            // The wrappers test the caller's blocks, so the downloader is always given callable
            // ones.
            if (completion) {
                completion(std::move(data), error);
            }
        },
        [progress = std::move(progress)](int32_t percentage) {
            if (progress) {
                progress(percentage);
            }
        });
}
