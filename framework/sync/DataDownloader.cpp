#include "DataDownloader.h"

#include "foundation/Log.h"
#include "net/HTTPURLResponse.h"
#include "net/URLConnection.h"
#include "net/URLError.h"

#include <cmath>
#include <limits>

void DataDownloader::downloadDataFromUrlWithBlockWithProgress(const std::string& url, Completion completion,
                                                              Progress progress) {
    _progressHandler = std::move(progress);
    _completionHandler = std::move(completion);
    auto request = net::URLRequest::requestWithURLCachePolicyTimeoutInterval(
        net::URL::URLWithString(url), net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, 60);
    _receivedData = ns::Data();
    _responseURL = url;
    auto connection = net::URLConnection::connectionWithRequestDelegate(request, shared_from_this());
    if (!connection) {
        _receivedData = ns::Data();
        if (_completionHandler) {
            _completionHandler(std::nullopt, ns::Error::emptyError());
        }
    }
}

void DataDownloader::connectionDidReceiveResponse(net::URLConnection&,
                                                  const std::shared_ptr<net::URLResponse>& response) {
    _expectedLength = response->expectedContentLength();
    _receivedData.setLength(0);
    auto http = std::dynamic_pointer_cast<net::HTTPURLResponse>(response);
    _statusCode = http ? http->statusCode() : 0;
    if (response->URL()) {
        _responseURL = response->URL()->absoluteString();
    }
    ns::Log("Download %lld bytes", static_cast<long long>(_expectedLength));
}

void DataDownloader::connectionDidReceiveData(net::URLConnection&, const ns::Data& data) {
    _receivedData.appendData(data);
    int32_t percentage = percentageOfReceivedExpected(_receivedData.length(), _expectedLength);
    ns::Log("Just downloaded %d", percentage);
    if (_progressHandler) {
        _progressHandler(percentage);
    }
}

void DataDownloader::connectionDidFailWithError(net::URLConnection&,
                                                const std::shared_ptr<ns::Error>& error) {
    _receivedData = ns::Data();
    ns::Log("Connection failed! Error - %@ %@", error->localizedDescription(),
            error->userInfo().count(ns::URLErrorFailingURLStringErrorKey) != 0
                ? error->userInfo().at(ns::URLErrorFailingURLStringErrorKey)
                : ns::Value());
    if (_completionHandler) {
        _completionHandler(std::nullopt, error);
    }
}

void DataDownloader::connectionDidFinishLoading(net::URLConnection& connection) {
    // An answer whose status is no success (a 404 page) is a failed download,
    // not the bytes asked for.
    if (_statusCode != 0 && !net::URLError::isSuccessStatusCode(_statusCode)) {
        connectionDidFailWithError(
            connection, net::URLError::errorWithHTTPStatusCodeFailingURL(_statusCode, _responseURL));
        return;
    }
    ns::Log("Succeeded! Received %lu bytes of data", static_cast<unsigned long>(_receivedData.length()));
    if (_completionHandler) {
        _completionHandler(std::move(_receivedData), nullptr);
    }
}

int32_t DataDownloader::percentageOfReceivedExpected(uint64_t received, int64_t expected) {
    float percentage = static_cast<float>(received) / static_cast<float>(expected) * 100.0f;
    if (std::isnan(percentage)) {
        return 0;
    }
    // 2^31 as a float; every float below it and at or above -2^31 converts.
    constexpr float limit = 2147483648.0f;
    if (percentage >= limit) {
        return std::numeric_limits<int32_t>::max();
    }
    if (percentage < -limit) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(percentage);
}
