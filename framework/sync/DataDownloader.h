#pragma once

#include "foundation/Data.h"
#include "foundation/Error.h"
#include "net/URLConnectionDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// One progress download: drives a URL connection on the current run loop,
// reports an integer percentage for every piece that arrives and ends with
// one completion. Only its connection holds it.
class DataDownloader : public net::URLConnectionDelegate,
                       public std::enable_shared_from_this<DataDownloader> {
public:
    using Completion =
        std::function<void(std::optional<ns::Data> data, const std::shared_ptr<ns::Error>& error)>;
    using Progress = std::function<void(int32_t percentage)>;

    // Both blocks must be given.
    void downloadDataFromUrlWithBlockWithProgress(const std::string& url, Completion completion,
                                                  Progress progress);

    void connectionDidReceiveResponse(net::URLConnection& connection,
                                      const std::shared_ptr<net::URLResponse>& response) override;
    void connectionDidReceiveData(net::URLConnection& connection, const ns::Data& data) override;
    void connectionDidFailWithError(net::URLConnection& connection,
                                    const std::shared_ptr<ns::Error>& error) override;
    void connectionDidFinishLoading(net::URLConnection& connection) override;

    // received / expected * 100 in single precision, truncated toward zero.
    // With no announced length (-1) the values are negative; beyond the
    // 32-bit range they stay at its ends, and 0 / 0 reads 0.
    static int32_t percentageOfReceivedExpected(uint64_t received, int64_t expected);

private:
    Progress _progressHandler;
    Completion _completionHandler;
    int64_t _expectedLength = -1;
    ns::Data _receivedData;
    long _statusCode = 0;     // of the last response
    std::string _responseURL; // of the last response
};
