// Writing records the store already holds, as a second sync does: a page's
// identifiers read in one go, then every medicine fetched by its identifier
// and every attribute set (the price and the update date changed), a save
// per page of 100, in a process that did not write them (nothing of them in
// memory yet). Against a plain SQLite
// UPDATE of the same rows by a unique identifier, a transaction per page,
// with the same journal settings as the store.
// Target: the store within 1.5 times the plain UPDATE.
//
//   store_update [COUNT]   (default: 20000)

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
#include <string>
#include <vector>

namespace {

constexpr int pageSize = 100;
constexpr int repetitions = 5;

using bench::MedicineRow;
using bench::medicineRowAt;

// Writes every medicine of the revision through the application's store,
// a save per page; answers the seconds it took.
double writeThroughStore(const std::string& folder, int count, int revision) {
    ns::Sandbox::setHome(folder + "/home");
    ns::Bundle::setMainBundlePath(MIRADUNE_BUNDLE_DIR);
    auto manager = MyCoreDataManager::instance();
    // The store opened before the clock starts, as the plain path's database.
    if (!manager->fetchEntityWithIDWithType(std::string("none"), "MyMedicine") &&
        !manager->managedObjectContext()) {
        std::exit(3);
    }
    double elapsed =
        bench::seconds([&] { bench::writeMedicines(*manager, count, pageSize, revision, true); });
    bench::checkMedicineCount(*manager, count);
    auto last = std::dynamic_pointer_cast<MyMedicine>(
        manager->fetchEntityWithIDWithType(medicineRowAt(count - 1, revision).entityID, "MyMedicine"));
    if (!last || last->price() != medicineRowAt(count - 1, revision).price)
        std::exit(4);
    return elapsed;
}

double storeUpdateRun(int count) {
    std::string folder = bench::makeFolder("store-update");
    bench::inChild([&] { return writeThroughStore(folder, count, 0); });
    double elapsed = bench::inChild([&] { return writeThroughStore(folder, count, 1); }).seconds;
    std::filesystem::remove_all(folder);
    return elapsed;
}

void bindRow(cd::Statement& statement, const MedicineRow& row) {
    int p = 1;
    for (const std::string* text : {&row.name, &row.desc, &row.category, &row.subcategory, &row.owner,
                                    &row.price, &row.status, &row.competitor})
        statement.bindText(p++, *text);
    statement.bindDouble(p++, row.created);
    statement.bindDouble(p++, row.updated);
    statement.bindText(p++, row.entityID);
}

// The same rows in a plain table, written with INSERT, then changed with
// UPDATE by identifier (timed), a transaction per page.
double plainUpdateRun(int count) {
    std::string folder = bench::makeFolder("store-update");
    double elapsed;
    {
        cd::Database database;
        if (!database.open(folder + "/Plain.sqlite") || !database.execute("PRAGMA journal_mode = WAL") ||
            !database.execute("PRAGMA synchronous = NORMAL") || !database.execute(bench::PlainMedicineSchema))
            std::exit(5);
        auto insert =
            database.prepare("INSERT INTO MyMedicine (name, desc, category, subcategory, owner, price, "
                             "status, competitor, created, updated, entityID) VALUES (?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?)");
        auto update =
            database.prepare("UPDATE MyMedicine SET name = ?, desc = ?, category = ?, subcategory = ?, "
                             "owner = ?, price = ?, status = ?, competitor = ?, created = ?, updated "
                             "= ? WHERE entityID = ?");
        if (!insert || !update)
            std::exit(5);
        const auto write = [&](cd::Statement& statement, int revision) {
            for (int page = 0; page < count; page += pageSize) {
                cd::Transaction transaction(database);
                for (int i = page; i < page + pageSize && i < count; ++i) {
                    bindRow(statement, medicineRowAt(i, revision));
                    if (!statement.run())
                        std::exit(6);
                }
                if (!transaction.commit())
                    std::exit(6);
            }
        };
        write(*insert, 0);
        elapsed = bench::seconds([&] { write(*update, 1); });
    }
    std::filesystem::remove_all(folder);
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    const int count = bench::countArgument(
        argc, argv, pageSize,
        "Writing records the store already holds, as a second sync does (every medicine fetched by its "
        "identifier, every attribute set, a save per page of 100), against a plain SQLite UPDATE of the same "
        "rows by identifier with a transaction per page. Figure: store/UPDATE time (target <= 1.5).");
    double store = 1e30, plain = 1e30;
    for (int r = 0; r < repetitions; ++r) {
        plain = std::min(plain, bench::inChild([&] { return plainUpdateRun(count); }).seconds);
        store = std::min(store, storeUpdateRun(count));
    }
    std::printf(
        "%d records already held: store fetch-and-write %.3f s, plain UPDATE %.3f s, store/UPDATE %.2f "
        "(target <= 1.5)\n",
        count, store, plain, store / plain);
    return 0;
}
