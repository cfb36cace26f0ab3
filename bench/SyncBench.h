/*
 * Times two ways of getting the same medicines from the backend into SQLite. writeMedicineData
 * prepares the tables and settings that the backend needs before either way can run. syncRun then
 * times the application's sync, download included, by turning the main run loop until the
 * completion fires. The other way splits the work: fetchPages downloads the raw JSON with no clock
 * of its own, and parseAndUpsert takes those bodies and times only parsing and writing. A failed
 * check ends the process, so a returned time stands for the full count of records.
 */
#pragma once

// What the sync benchmarks share: the backend's data folder of medicines,
// the application's whole sync into an empty store, the same pages fetched
// side by side, and the direct path that parses and upserts them.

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
#include "net/URL.h"
#include "net/URLConnection.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// Tied to the literal pageSize=100 in firstRunPageAddress: change both together, or the offsets
// skip or repeat records.
inline constexpr int SyncPageSize = 100;
// The id and key go into settings.json, the client and the page request headers, so all three
// agree.
inline const std::string SyncAppId = "4D3C2B1A-0F9E-4D8C-9B7A-6F5E4D3C2B1A";
inline const std::string SyncApiKey = "1A2B3C4D-5E6F-4A8B-9C0D-1E2F3A4B5C6D";
inline const std::vector<std::string> MiraduneTables = {"BK_CONSTANTS", "BK_MEDICINE_01", "BK_MEDICINE_02",
                                                        "BK_MEDICINE_03"};

// Never returns, so callers may use a pointer or optional right after the check that guards it.
[[noreturn]] inline void syncBenchFailure(const char* what) {
    std::fprintf(stderr, "sync bench: %s\n", what);
    std::exit(3);
}

// A data folder for the backend: `count` medicines in BK_MEDICINE_01, the
// other tables empty.
inline void writeMedicineData(const std::string& folder, int count) {
    ns::Array records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        char id[32], competitor[32];
        std::snprintf(id, sizeof id, "med-%07d", i);
        // Flipping the lowest bit pairs neighbours: 0 with 1, 2 with 3. With an odd count the last
        // record names a competitor that is not in the table: of three records, number 2 names
        // med-0000003.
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
    // Empty tables still get a file holding an empty JSON array. Each temporary stream closes at
    // the end of its statement, so the file is complete before the next one starts.
    for (const auto& table : MiraduneTables) {
        std::ofstream(folder + "/" + table + ".json")
            << (table == "BK_MEDICINE_01" ? ns::Value(records).toJSON() : "[]");
    }
    std::ofstream(folder + "/settings.json")
        << ns::Value(ns::Dictionary{{"appId", SyncAppId}, {"apiKey", SyncApiKey}}).toJSON();
}

// The application's path: the whole chain into an empty store in `home`
// (a new folder when empty). Answers the seconds it took.
inline double syncRun(const std::string& host, int count, std::string home = {}) {
    // Remembered before home is overwritten, because it decides at the end whether the folder may
    // be deleted.
    const bool ownFolder = home.empty();
    if (ownFolder) {
        home = makeFolder("sync-bench");
    }
    // The home and bundle paths, the credentials and the host are all set before the adapter is
    // made and the sync starts.
    ns::Sandbox::setHome(home + "/home");
    ns::Bundle::setMainBundlePath(MIRADUNE_BUNDLE_DIR);
    backend::Client::sharedInstance().initAppIdAPIKey(SyncAppId, SyncApiKey);
    backend::Client::sharedInstance().setHostURL(host);
    auto adapter = std::make_shared<MyNetworkAdapterBackendLess>();
    ns::LogCapture quiet(true);
    bool done = false;
    std::shared_ptr<ns::Error> error;
    double elapsed = seconds([&] {
        adapter->synchBaseDataWithCompletion([&](const std::shared_ptr<ns::Error>& e) {
            error = e;
            done = true;
        });
        // If the wait ends at its limit, done is still false and the check below ends the process.
        ns::RunLoop::mainRunLoop().runUntil([&] { return done; }, 3600);
    });
    // Read back after the clock has stopped, so counting the records adds nothing to the figure.
    auto all = MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyMedicine");
    if (!done || error || !all || static_cast<int>(all->size()) != count) {
        syncBenchFailure("the sync did not bring every record");
    }
    // A home passed in by the caller stays, with the synced store in it.
    if (ownFolder) {
        std::filesystem::remove_all(home);
    }
    return elapsed;
}

// The address of the sync's page of BK_MEDICINE_01 at the offset, with its
// first run's clause.
inline std::string firstRunPageAddress(const std::string& host, int offset) {
    // Every generated record is dated 1.7e9 seconds after 1970 or later, well past the year 2000,
    // so the clause filters none out.
    const std::string clause = "created >= '02/03/2000 12:00:00' OR updated >= '02/03/2000 12:00:00' ";
    return host + "/api/data/BK_MEDICINE_01?pageSize=100&offset=" + std::to_string(offset) +
           "&where=" + net::URL::stringByAddingPercentEncoding(clause);
}

// The pages of a first run (every record, then the empty page), fetched
// `threads` at a time; answers their bodies in offset order.
inline std::vector<std::string> fetchPages(const std::string& host, int count, int threads) {
    // 200 records give three pages, the last one empty; 250 also give three, the last holding 50.
    const int pages = count / SyncPageSize + 1;
    // Sized up front: each worker writes only the slots of its own pages, so no lock is needed and
    // the order of arrival does not matter.
    std::vector<std::string> bodies(pages);
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // The atomic increment hands each page number to exactly one worker.
            for (int page = next++; page < pages; page = next++) {
                auto request = net::URLRequest::requestWithURL(
                    net::URL::URLWithString(firstRunPageAddress(host, page * SyncPageSize)));
                request.setValueForHTTPHeaderField(SyncAppId, "X-Application-Id");
                request.setValueForHTTPHeaderField(SyncApiKey, "X-Api-Key");
                auto body = net::URLConnection::sendSynchronousRequestReturningResponseError(request, nullptr,
                                                                                             nullptr);
                if (!body) {
                    // Stops this worker only; the others carry on, and the failure is reported
                    // after the join.
                    failed = true;
                    return;
                }
                bodies[page] = body->toString();
            }
        });
    }
    // The workers hold references to the locals here, so all must end before the bodies are read
    // or returned.
    for (auto& worker : workers) {
        worker.join();
    }
    if (failed) {
        syncBenchFailure("cannot read a page");
    }
    return bodies;
}

// The pages parsed and upserted straight into a plain SQLite table, one
// transaction per page; answers the seconds it took.
inline double parseAndUpsert(const std::vector<std::string>& bodies, int count) {
    std::string folder = makeFolder("sync-bench");
    int written = 0;
    double elapsed;
    {
        // The inner block closes the statement and then the database before the folder is removed.
        cd::Database database;
        if (!database.open(folder + "/Plain.sqlite") || !database.execute(PlainMedicineSchema)) {
            syncBenchFailure("cannot make the plain database");
        }
        auto upsert = database.prepare(PlainMedicineUpsert);
        if (!upsert) {
            syncBenchFailure("cannot prepare the upsert");
        }
        // Opening the file, creating the table and preparing the statement stay outside the clock.
        elapsed = seconds([&] {
            for (const auto& body : bodies) {
                auto page = ns::Value::fromJSON(body);
                if (!page || !page->isArray()) {
                    syncBenchFailure("a page is no array");
                }
                cd::Transaction transaction(database);
                for (const ns::Value& record : page->asArray()) {
                    // SQLite numbers parameters from 1. The order must match PlainMedicineUpsert:
                    // six texts, created as 7, updated as 8, then Price, Status and Competitor as
                    // 9 to 11.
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
                        syncBenchFailure("an upsert failed");
                    }
                    ++written;
                }
                if (!transaction.commit()) {
                    syncBenchFailure("a commit failed");
                }
            }
        });
    }
    // Counts upserts run, not distinct rows, so a record that came twice counts twice.
    if (written != count) {
        syncBenchFailure("the direct path did not write every record");
    }
    std::filesystem::remove_all(folder);
    return elapsed;
}

} // namespace bench
