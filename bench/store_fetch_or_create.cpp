// Fetch-or-create of new medicines through the application's store, in pages
// of 100 with a save per page (as the table sync writes them), against a
// plain SQLite upsert of the same rows with a commit per page.
// Targets: the store within 1.5 times the upsert's time, and twice the
// records in at most 2.3 times the time.
//
//   store_fetch_or_create [COUNT]   (default: 20000, then twice as many)

#include "BenchSupport.h"
#include "MedicineRows.h"

#include "MyCoreDataManager.h"
#include "MyMedicine.h"

#include "foundation/Bundle.h"
#include "foundation/Date.h"
#include "foundation/Sandbox.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr int pageSize = 100;

using bench::MedicineRow;
using bench::medicineRowAt;

// The application's path: fetch-or-create by identifier, set every field,
// save once per page.
double storeRun(int count) {
    std::string folder = bench::makeFolder("store-bench");
    ns::Sandbox::setHome(folder + "/home");
    ns::Bundle::setMainBundlePath(MIRADUNE_BUNDLE_DIR);
    auto manager = MyCoreDataManager::instance();
    // Open the store (its file and tables) before the clock starts, as the
    // plain path opens its database and makes its table outside it.
    if (!manager->fetchAllEntitiesOfType("MyMedicine"))
        std::exit(3);
    double elapsed = bench::seconds([&] { bench::writeMedicines(*manager, count, pageSize, 0, false); });
    bench::checkMedicineCount(*manager, count);
    std::filesystem::remove_all(folder);
    return elapsed;
}

// The same rows written straight into SQLite: one upsert per row on a
// unique identifier, one transaction per page.
double upsertRun(int count) {
    std::string folder = bench::makeFolder("store-bench");
    double elapsed;
    {
        cd::Database database;
        if (!database.open(folder + "/Plain.sqlite") || !database.execute("PRAGMA journal_mode = WAL") ||
            !database.execute(bench::PlainMedicineSchema))
            std::exit(5);
        auto upsert = database.prepare(bench::PlainMedicineUpsert);
        if (!upsert)
            std::exit(5);
        elapsed = bench::seconds([&] {
            for (int page = 0; page < count; page += pageSize) {
                cd::Transaction transaction(database);
                for (int i = page; i < page + pageSize && i < count; ++i) {
                    MedicineRow row = medicineRowAt(i);
                    int p = 1;
                    for (const std::string* text :
                         {&row.entityID, &row.name, &row.desc, &row.category, &row.subcategory, &row.owner})
                        upsert->bindText(p++, *text);
                    upsert->bindDouble(p++, row.created);
                    upsert->bindDouble(p++, row.updated);
                    for (const std::string* text : {&row.price, &row.status, &row.competitor})
                        upsert->bindText(p++, *text);
                    if (!upsert->run())
                        std::exit(6);
                }
                if (!transaction.commit())
                    std::exit(6);
            }
        });
    }
    std::filesystem::remove_all(folder);
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    int count = bench::countArgument(
        argc, argv, pageSize,
        "Fetch-or-create of new medicines through the application's store in pages of 100 with a save per "
        "page, against a plain SQLite upsert of the same rows with a commit per page, at COUNT and twice "
        "COUNT records. Figures: records/s of each and store/upsert, the ratio of their times (target <= "
        "1.5); the store's time at twice the records over its time at COUNT (target <= 2.3: linear growth). "
        "Each figure is the best of 9 runs.");
    // Each figure is the best of a few runs, so that other work on the
    // machine does not count.
    constexpr int repetitions = 9;
    bool pass = true;
    double storeTimes[2];
    for (int run = 0; run < 2; ++run) {
        int n = count << run;
        double upsert = 1e30, store = 1e30;
        for (int r = 0; r < repetitions; ++r) {
            upsert = std::min(upsert, upsertRun(n));
            store = std::min(store, bench::inChild([n] { return storeRun(n); }).seconds);
        }
        storeTimes[run] = store;
        double ratio = store / upsert;
        std::printf(
            "%6d records: store fetch-or-create %9.0f records/s (%.3f s), plain upsert %9.0f records/s "
            "(%.3f s), store/upsert time %.2f (target <= 1.5)\n",
            n, n / store, store, n / upsert, upsert, ratio);
        pass = pass && ratio <= 1.5;
    }
    double scaling = storeTimes[1] / storeTimes[0];
    std::printf("twice the records: %.2f times the time (target <= 2.3)\n", scaling);
    pass = pass && scaling <= 2.3;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
