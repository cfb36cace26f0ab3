#pragma once

#include "DataDownloader.h"
#include "MyNetworkAdapter.h"

#include "foundation/Data.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Image;
}

// The framework's one entry point for network work: holds the network
// adapter that runs the table sync, and downloads single addresses.
class MyNetworkManager {
public:
    static std::shared_ptr<MyNetworkManager> instance();
    // For tests: the next instance() makes a fresh one, as in a new process.
    static void resetInstance();

    void initialize();
    bool isDataDownloaded() const { return dataDownloaded; }
    void setDataDownloaded() { dataDownloaded = true; }

    void setNetworkAdapter(std::shared_ptr<MyNetworkAdapter> adapter) { _adapter = std::move(adapter); }
    const std::shared_ptr<MyNetworkAdapter>& adapter() const { return _adapter; }

    // Reads the address on the global queue; the completion (required) runs
    // on the main queue with the decoded image, or nothing when the read
    // failed (a status that is no success included) or the bytes are no image.
    void fetchImageFromURLCompletion(const std::string& url,
                                     std::function<void(std::shared_ptr<ui::Image> image)> completion);

    // Reads the address on the global queue; the completion (required) runs
    // on the main queue with the bytes, or nothing when the read failed or
    // the answer's status is no success. A null address answers nothing at
    // once, on the calling thread.
    void downloadDataFromUrlWithBlock(const std::optional<std::string>& url,
                                      std::function<void(std::optional<ns::Data> data)> completion);

    // The progress download: on the current run loop, the progress block gets
    // the percentage of every piece, then the completion the bytes and no
    // error, or no bytes and an error. Both blocks may be empty.
    void downloadDataFromUrlWithBlockWithProgress(const std::optional<std::string>& url,
                                                  DataDownloader::Completion completion,
                                                  DataDownloader::Progress progress);

private:
    MyNetworkManager() = default;

    bool dataDownloaded = false;
    std::shared_ptr<MyNetworkAdapter> _adapter;
};
