// The table sync of a large medicine table from the sample backend on
// loopback into an empty store, against parsing the same pages of JSON and
// upserting the same rows straight into SQLite (one transaction per page).
// Targets: at every size the sync at least 0.6 of the direct path's
// records/s; twice the records within 2.15 times the sync's time, four times
// the records within 4.4 times. Also printed: the peak memory per record of
// the application side and of the backend.
//
//   sync_medicines [COUNT]   (default: 20000, then twice and four times as many)

#include "BackendServerProcess.h"
#include "BenchSupport.h"

#include "MyCoreDataManager.h"
#include "MyNetworkAdapterBackendLess.h"

#include "backend/Client.h"
#include "foundation/Bundle.h"
#include "foundation/Date.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "foundation/Value.h"
#include "net/HTTPURLResponse.h"
#include "net/URLConnection.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int pageSize = 100;
constexpr int repetitions = 5;
const std::string appId = "4D3C2B1A-0F9E-4D8C-9B7A-6F5E4D3C2B1A";
const std::string apiKey = "1A2B3C4D-5E6F-4A8B-9C0D-1E2F3A4B5C6D";
const std::vector<std::string> tables = {"BK_CONSTANTS", "BK_MEDICINE_01", "BK_MEDICINE_02",
                                         "BK_MEDICINE_03"};

void fail(const char* what) {
    std::fprintf(stderr, "sync_medicines: %s\n", what);
    std::exit(3);
}

// A data folder for the backend: `count` medicines in BK_MEDICINE_01, the
// other tables empty.
void writeData(const std::string& folder, int count) {
    ns::Array records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        char id[32], competitor[32];
        std::snprintf(id, sizeof id, "med-%07d", i);
        std::snprintf(competitor, sizeof competitor, "med-%07d", i ^ 1);
        records.emplace_back(
            ns::Dictionary{{"objectId", id},
                           {"created", ns::Date::dateWithTimeIntervalSince1970(1.7e9 + i)},
                           {"updated", ns::Date::dateWithTimeIntervalSince1970(1.7e9 + i + 0.5)},
                           {"Name", "Medicine " + std::to_string(i)},
                           {"Description", "Tablets 20 mg"},
                           {"Category", "Cardio"},
                           {"SubCategory", "Statins"},
                           {"Owner", i % 2 ? "KV" : "Brand"},
                           {"Price", std::to_string(i % 90) + ",50"},
                           {"Status", "ENABLED"},
                           {"Competitor", competitor}});
    }
    for (const auto& table : tables) {
        std::ofstream(folder + "/" + table + ".json")
            << (table == "BK_MEDICINE_01" ? ns::Value(records).toJSON() : "[]");
    }
    std::ofstream(folder + "/settings.json")
        << ns::Value(ns::Dictionary{{"appId", appId}, {"apiKey", apiKey}}).toJSON();
}

// The application's path: the whole chain into an empty store.
double syncRun(const std::string& host, int count) {
    std::string folder = bench::makeFolder("sync-bench");
    ns::Sandbox::setHome(folder + "/home");
    ns::Bundle::setMainBundlePath(MIRADUNE_BUNDLE_DIR);
    backend::Client::sharedInstance().initAppIdAPIKey(appId, apiKey);
    backend::Client::sharedInstance().setHostURL(host);
    auto adapter = std::make_shared<MyNetworkAdapterBackendLess>();
    ns::LogCapture quiet(true);
    bool done = false;
    std::shared_ptr<ns::Error> error;
    double elapsed = bench::seconds([&] {
        adapter->synchBaseDataWithCompletion([&](const std::shared_ptr<ns::Error>& e) {
            error = e;
            done = true;
        });
        ns::RunLoop::mainRunLoop().runUntil([&] { return done; }, 3600);
    });
    auto all = MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyMedicine");
    if (!done || error || !all || static_cast<int>(all->size()) != count) {
        fail("the sync did not bring every record");
    }
    std::filesystem::remove_all(folder);
    return elapsed;
}

// The same pages, read beforehand; then parsed and upserted straight into SQLite.
double directRun(const std::string& host, int count) {
    std::vector<std::string> bodies;
    for (int offset = 0; offset <= count; offset += pageSize) {
        auto request = net::URLRequest::requestWithURL(net::URL::URLWithString(
            host + "/api/data/BK_MEDICINE_01?pageSize=100&offset=" + std::to_string(offset)));
        request.setValueForHTTPHeaderField(appId, "X-Application-Id");
        request.setValueForHTTPHeaderField(apiKey, "X-Api-Key");
        auto body =
            net::URLConnection::sendSynchronousRequestReturningResponseError(request, nullptr, nullptr);
        if (!body) {
            fail("cannot read a page");
        }
        bodies.push_back(body->toString());
    }
    std::string folder = bench::makeFolder("sync-bench");
    int written = 0;
    double elapsed;
    {
        cd::Database database;
        if (!database.open(folder + "/Plain.sqlite") || !database.execute(bench::PlainMedicineSchema)) {
            fail("cannot make the plain database");
        }
        auto upsert = database.prepare(bench::PlainMedicineUpsert);
        if (!upsert) {
            fail("cannot prepare the upsert");
        }
        elapsed = bench::seconds([&] {
            for (const auto& body : bodies) {
                auto page = ns::Value::fromJSON(body);
                if (!page || !page->isArray()) {
                    fail("a page is no array");
                }
                cd::Transaction transaction(database);
                for (const ns::Value& record : page->asArray()) {
                    int p = 1;
                    for (const char* key :
                         {"objectId", "Name", "Description", "Category", "SubCategory", "Owner"}) {
                        upsert->bindText(p++, record[key].asString());
                    }
                    upsert->bindDouble(p++, record["created"].asDate().timeIntervalSince1970());
                    upsert->bindDouble(p++, record["updated"].asDate().timeIntervalSince1970());
                    for (const char* key : {"Price", "Status", "Competitor"}) {
                        upsert->bindText(p++, record[key].asString());
                    }
                    if (!upsert->run()) {
                        fail("an upsert failed");
                    }
                    ++written;
                }
                if (!transaction.commit()) {
                    fail("a commit failed");
                }
            }
        });
    }
    if (written != count) {
        fail("the direct path did not write every record");
    }
    std::filesystem::remove_all(folder);
    return elapsed;
}

// The peak resident memory of a process, in kilobytes; 0 when unknown.
long peakKilobytesOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int count = bench::countArgument(
        argc, argv, pageSize,
        "The table sync of a large medicine table from the sample backend on loopback into an empty store, "
        "against parsing the same pages of JSON and upserting the same rows straight into SQLite (one "
        "transaction per page), at COUNT, twice and four times COUNT records. Figures: records/s of each "
        "path and sync/direct, the ratio of their rates (target >= 0.60); the sync's time at twice and four "
        "times the records over its time at COUNT (targets <= 2.15 and <= 4.4: linear growth); the peak "
        "memory per record of the application and of the backend. Each figure is the best of a few runs.");
    constexpr int sizes = 3;
    bool pass = true;
    double syncTimes[sizes];
    for (int run = 0; run < sizes; ++run) {
        int n = count << run;
        std::string data = bench::makeFolder("sync-bench-data");
        // Written by a child, so that this process stays small for the measured children.
        bench::inChild([&] {
            writeData(data, n);
            return 0.0;
        });
        BackendServerProcess server;
        if (server.start(BACKEND_SERVER_PROGRAM, data).empty()) {
            fail("the backend did not start");
        }
        // Each figure is the best of a few runs, so that other work on the
        // machine counts as little as it can.
        bench::Measure direct{1e30, 0}, sync{1e30, 0};
        for (int repetition = 0; repetition < repetitions; ++repetition) {
            bench::Measure d = bench::inChild([&] { return directRun(server.address(), n); });
            bench::Measure s = bench::inChild([&] { return syncRun(server.address(), n); });
            direct = d.seconds < direct.seconds ? d : direct;
            sync = s.seconds < sync.seconds ? s : sync;
        }
        const long serverKilobytes = peakKilobytesOf(server.pid());
        syncTimes[run] = sync.seconds;
        double ratio = (n / sync.seconds) / (n / direct.seconds);
        std::printf("%6d records: sync %8.0f records/s (%.3f s), direct %8.0f records/s (%.3f s), "
                    "sync/direct %.2f (target >= 0.60)\n",
                    n, n / sync.seconds, sync.seconds, n / direct.seconds, direct.seconds, ratio);
        std::printf(
            "%6d records: peak memory per record: application %.0f bytes (%ld MiB), backend %.0f bytes "
            "(%ld MiB)\n",
            n, sync.peakKilobytes * 1024.0 / n, sync.peakKilobytes / 1024, serverKilobytes * 1024.0 / n,
            serverKilobytes / 1024);
        pass = pass && ratio >= 0.6;
        std::filesystem::remove_all(data);
    }
    const double twice = syncTimes[1] / syncTimes[0], fourTimes = syncTimes[2] / syncTimes[0];
    std::printf("twice the records: %.2f times the sync's time (target <= 2.15)\n", twice);
    std::printf("four times the records: %.2f times the sync's time (target <= 4.4)\n", fourTimes);
    pass = pass && twice <= 2.15 && fourTimes <= 4.4;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
