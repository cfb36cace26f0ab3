// The first sync of a medicine table over a slow network: the sample backend
// answers every request after 20 ms, and the sync's time is set against
// fetching the same pages eight at a time. Then on loopback without delay:
// the sync against the larger of fetching every page (eight at a time) and
// parsing and writing them (straight into SQLite). Also shown: the sync with
// one page on its way at a time.
// Targets: over the slow network the sync within 1.5 times the parallel
// fetch; on loopback towards 1.3 times the larger of the two.
//
//   sync_slow_network [COUNT]   (default: 20000)

#include "BackendServerProcess.h"
#include "SyncBench.h"

#include "MyBackendTableSync.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr int repetitions = 3;
constexpr int delayMilliseconds = 20;

double best(const std::function<double()>& work) {
    double fastest = 1e30;
    for (int i = 0; i < repetitions; ++i) {
        fastest = std::min(fastest, bench::inChild(work).seconds);
    }
    return fastest;
}

// Sets the backend's delay of every answer (run in a child: the network
// thread does not survive a fork).
void setDelay(const std::string& host, int milliseconds) {
    bench::inChild([&] {
        auto request = net::URLRequest::requestWithURL(
            net::URL::URLWithString(host + "/control/delay?ms=" + std::to_string(milliseconds)));
        request.setHTTPMethod("POST");
        request.setHTTPBody(ns::Data());
        request.setValueForHTTPHeaderField(bench::SyncAppId, "X-Application-Id");
        request.setValueForHTTPHeaderField(bench::SyncApiKey, "X-Api-Key");
        std::shared_ptr<net::URLResponse> response;
        if (!net::URLConnection::sendSynchronousRequestReturningResponseError(request, &response, nullptr)) {
            bench::syncBenchFailure("cannot set the backend's delay");
        }
        return 0.0;
    });
}

} // namespace

int main(int argc, char** argv) {
    const int count = bench::countArgument(
        argc, argv, bench::SyncPageSize,
        "The first sync of a medicine table of COUNT records while the sample backend answers each request "
        "after 20 ms, against fetching the same pages eight at a time (target <= 1.5); then on loopback "
        "without delay, against the larger of fetching every page and parsing and writing them (towards "
        "1.3); the sync with one page on its way at a time is shown beside.");
    std::string data = bench::makeFolder("sync-slow-data");
    bench::inChild([&] {
        bench::writeMedicineData(data, count);
        return 0.0;
    });
    BackendServerProcess server;
    if (server.start(BACKEND_SERVER_PROGRAM, data, {"--control"}).empty()) {
        bench::syncBenchFailure("the backend did not start");
    }
    const std::string host = server.address();
    const int pages = count / bench::SyncPageSize + 1;

    setDelay(host, delayMilliseconds);
    const double fetch = best([&] { return bench::seconds([&] { bench::fetchPages(host, count, 8); }); });
    const double sync = best([&] { return bench::syncRun(host, count); });
    const double onePage = best([&] {
        MyBackendTableSync::setPagesAhead(1);
        return bench::syncRun(host, count);
    });
    std::printf("%d records, %d ms per answer: sync %.3f s, the %d pages fetched 8 at a time %.3f s, "
                "sync/fetch %.2f (target <= 1.5); with one page on its way the sync takes %.3f s (%.2f)\n",
                count, delayMilliseconds, sync, pages, fetch, sync / fetch, onePage, onePage / fetch);

    setDelay(host, 0);
    const double loopbackFetch =
        best([&] { return bench::seconds([&] { bench::fetchPages(host, count, 8); }); });
    const double write =
        best([&] { return bench::parseAndUpsert(bench::fetchPages(host, count, 8), count); });
    const double loopbackSync = best([&] { return bench::syncRun(host, count); });
    const double larger = std::max(loopbackFetch, write);
    std::printf("%d records on loopback: sync %.3f s, fetch %.3f s, parse and write %.3f s, "
                "sync/larger %.2f (target towards 1.3)\n",
                count, loopbackSync, loopbackFetch, write, loopbackSync / larger);

    server.stop();
    std::filesystem::remove_all(data);
    return 0;
}
