#pragma once

// The medicines the store benches write: one row of every attribute, the
// same for every bench, and how the application's path sets a record from it.

#include "MyMedicine.h"

#include "foundation/Date.h"

#include <cstdio>
#include <string>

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

} // namespace bench
