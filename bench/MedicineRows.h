#pragma once

// The medicines the store benches write: one row of every attribute, the
// same for every bench, and how the application's path sets a record from it.

#include "MyCoreDataManager.h"
#include "MyMedicine.h"

#include "foundation/Date.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

struct MedicineRow {
    std::string entityID, name, desc, category, subcategory, owner, price, status, competitor;
    double created, updated;
};

inline std::string medicineIdentifierAt(int i) {
    char id[32];
    std::snprintf(id, sizeof id, "med-%07d", i);
    return id;
}

// The medicine `i`; a later `revision` as the server changed it (another
// price and update date).
inline MedicineRow medicineRowAt(int i, int revision = 0) {
    return MedicineRow{medicineIdentifierAt(i),
                       "Medicine " + std::to_string(i),
                       "Tablets 20 mg",
                       "Cardio",
                       "Statins",
                       i % 2 ? "KV" : "Brand",
                       std::to_string((i + revision) % 90) + ",50",
                       "ENABLED",
                       medicineIdentifierAt(i ^ 1),
                       1.7e9 + i,
                       1.7e9 + i + 0.5 + revision * 86400.0};
}

// Every attribute set, as the table sync's writer does.
inline void setMedicine(MyMedicine& medicine, const MedicineRow& row) {
    medicine.setName(row.name);
    medicine.setDesc(row.desc);
    medicine.setCategory(row.category);
    medicine.setSubcategory(row.subcategory);
    medicine.setOwner(row.owner);
    medicine.setPrice(row.price);
    medicine.setStatus(row.status);
    medicine.setCompetitor(row.competitor);
    medicine.setCreated(ns::Date::dateWithTimeIntervalSince1970(row.created));
    medicine.setUpdated(ns::Date::dateWithTimeIntervalSince1970(row.updated));
}

// Writes the medicines 0 to count - 1 of the revision through the
// application's store as the table sync does: fetch-or-create by identifier,
// every attribute set, a save per page (the page's identifiers read in one
// query first when `prefetch`). Exits 3 when a record cannot be made.
inline void writeMedicines(MyCoreDataManager& manager, int count, int pageSize, int revision, bool prefetch) {
    for (int page = 0; page < count; page += pageSize) {
        const int end = std::min(page + pageSize, count);
        if (prefetch) {
            std::vector<std::string> identifiers;
            for (int i = page; i < end; ++i)
                identifiers.push_back(medicineIdentifierAt(i));
            manager.prefetchEntitiesWithIDsWithType(identifiers, "MyMedicine");
        }
        for (int i = page; i < end; ++i) {
            MedicineRow row = medicineRowAt(i, revision);
            auto medicine = std::dynamic_pointer_cast<MyMedicine>(
                manager.fetchOrCreateEntityWithIDWithType(row.entityID, "MyMedicine"));
            if (!medicine)
                std::exit(3);
            setMedicine(*medicine, row);
        }
        manager.save();
    }
}

// Exits 4 unless the store holds exactly `count` medicines.
inline void checkMedicineCount(MyCoreDataManager& manager, int count) {
    auto all = manager.fetchAllEntitiesOfType("MyMedicine");
    if (!all || static_cast<int>(all->size()) != count) {
        std::fprintf(stderr, "store holds %zu records, expected %d\n", all ? all->size() : 0, count);
        std::exit(4);
    }
}

} // namespace bench
