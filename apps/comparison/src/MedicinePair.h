#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MyMedicine;

// What one entry of the price comparison stands for: the company's own
// product against the brand product it competes with. The entry is one side;
// the other is the medicine its `competitor` names, which may be missing.
struct MedicinePair {
    // Finds a medicine by entityID (whatever its status); empty when none.
    using Lookup = std::function<std::shared_ptr<MyMedicine>(const std::string& entityID)>;

    // The owner that marks the company's own products.
    static constexpr const char* ownOwner = "KV";

    std::shared_ptr<MyMedicine> own;
    std::shared_ptr<MyMedicine> brand;

    // Whether the medicine is one of the company's own: its owner is exactly
    // "KV" (letter case counts; no owner is not own).
    static bool isOwnProduct(const MyMedicine& medicine);
    // The pair of a comparison entry; the counterpart is looked up by the
    // entry's competitor (no competitor: no counterpart).
    static MedicinePair pairForEntry(const std::shared_ptr<MyMedicine>& entry, const Lookup& lookup);
    // The lookup of the store's query layer.
    static Lookup storeLookup();

    bool isComplete() const { return own && brand; }
    // Brand price minus own price, in single precision; nothing when the
    // pair is not complete.
    std::optional<float> saving() const;

    // The sum of the savings of the complete pairs of the list, in list order
    // and single precision; incomplete pairs add nothing.
    static float totalSaving(const std::vector<std::shared_ptr<MyMedicine>>& entries, const Lookup& lookup);
};
