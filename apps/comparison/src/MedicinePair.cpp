/*
 * Sorts a comparison entry and its competitor into an own side and a brand side, and derives price
 * differences from pairs that have both. The list total reuses the same pairing entry by entry.
 */
#include "MedicinePair.h"

#include "MyDataManager.h"
#include "MyMedicine.h"

bool MedicinePair::isOwnProduct(const MyMedicine& medicine) {
    auto owner = medicine.owner();
    return owner && *owner == ownOwner;
}

MedicinePair MedicinePair::pairForEntry(const std::shared_ptr<MyMedicine>& entry, const Lookup& lookup) {
    MedicinePair pair;
    if (!entry)
        return pair;
    std::shared_ptr<MyMedicine> counterpart;
    // The lookup is tested as well because calling an empty std::function throws; without one the
    // counterpart stays null.
    if (auto competitor = entry->competitor(); competitor && lookup)
        counterpart = lookup(*competitor);
    if (isOwnProduct(*entry)) {
        pair.own = entry;
        pair.brand = counterpart;
    } else {
        pair.own = counterpart;
        pair.brand = entry;
    }
    return pair;
}

MedicinePair::Lookup MedicinePair::storeLookup() {
    return [](const std::string& entityID) { return MyDataManager::instance()->getMedicine(entityID); };
}

std::optional<float> MedicinePair::saving() const {
    if (!isComplete())
        return std::nullopt;
    float brandPrice = brand->getPriceFloat();
    float ownPrice = own->getPriceFloat();
    // A brand price of 12.5 and an own price of 10 give 2.5; the result is negative when the own
    // product costs more.
    return brandPrice - ownPrice;
}

float MedicinePair::totalSaving(const std::vector<std::shared_ptr<MyMedicine>>& entries,
                                const Lookup& lookup) {
    float total = 0.0f;
    for (const auto& entry : entries) {
        if (auto s = pairForEntry(entry, lookup).saving())
            total = total + *s;
    }
    return total;
}
