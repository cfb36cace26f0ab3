/*
 * Tracks ticks against a fixed list of medicines already taken, comparing by identity rather than
 * by pointer alone. Toggling and row looks both go through the same list search, so what a row
 * shows agrees with what a tap does.
 */
#include "MedicineSelection.h"

#include "MyMedicine.h"

#include <algorithm>

MedicineSelection::MedicineSelection(std::vector<std::shared_ptr<MyMedicine>> alreadySelected)
    : _alreadySelected(std::move(alreadySelected)) {}

bool MedicineSelection::isSameMedicine(const MyMedicine& a, const MyMedicine& b) {
    if (&a == &b)
        return true;
    auto idA = a.entityID();
    auto idB = b.entityID();
    // Two different objects without an entityID are not the same; testing both first also keeps an
    // empty optional from being dereferenced.
    return idA && idB && *idA == *idB;
}

bool MedicineSelection::listContains(const std::vector<std::shared_ptr<MyMedicine>>& list,
                                     const MyMedicine& medicine) {
    return std::any_of(list.begin(), list.end(), [&](const std::shared_ptr<MyMedicine>& m) {
        return m && isSameMedicine(*m, medicine);
    });
}

bool MedicineSelection::isSelected(const MyMedicine& medicine) const {
    return listContains(_selected, medicine);
}

bool MedicineSelection::isAlreadySelected(const MyMedicine& medicine) const {
    return listContains(_alreadySelected, medicine);
}

bool MedicineSelection::toggle(const std::shared_ptr<MyMedicine>& medicine) {
    if (!medicine || isAlreadySelected(*medicine))
        return false;
    if (isSelected(*medicine)) {
        // Matching by entityID lets another object for the same medicine untick it, and the
        // remaining ticks keep their order.
        std::erase_if(_selected, [&](const std::shared_ptr<MyMedicine>& m) {
            return m && isSameMedicine(*m, *medicine);
        });
    } else {
        _selected.push_back(medicine);
    }
    return true;
}

MedicineSelection::RowLook MedicineSelection::rowLook(const MyMedicine& medicine) const {
    if (isAlreadySelected(medicine))
        return RowLook::Greyed;
    return isSelected(medicine) ? RowLook::Ticked : RowLook::Plain;
}
