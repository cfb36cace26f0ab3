#pragma once

#include <memory>
#include <vector>

class MyMedicine;

// The picker's ticks: the medicines ticked on the screen, in ticking order,
// and those already in the comparison, which cannot be ticked. Two
// medicines are the same when their entityIDs are equal.
class MedicineSelection {
public:
    enum class RowLook { Plain, Ticked, Greyed };

    explicit MedicineSelection(std::vector<std::shared_ptr<MyMedicine>> alreadySelected = {});

    static bool isSameMedicine(const MyMedicine& a, const MyMedicine& b);
    bool isSelected(const MyMedicine& medicine) const;
    bool isAlreadySelected(const MyMedicine& medicine) const;
    // Ticks an unticked medicine (at the end of the order) or unticks a
    // ticked one; a medicine already in the comparison is left alone.
    // Answers whether the ticks changed.
    bool toggle(const std::shared_ptr<MyMedicine>& medicine);
    // How the medicine's row looks: greyed when already in the comparison
    // (over ticked), ticked, or plain.
    RowLook rowLook(const MyMedicine& medicine) const;

    const std::vector<std::shared_ptr<MyMedicine>>& selected() const { return _selected; }
    const std::vector<std::shared_ptr<MyMedicine>>& alreadySelected() const { return _alreadySelected; }

private:
    static bool listContains(const std::vector<std::shared_ptr<MyMedicine>>& list,
                             const MyMedicine& medicine);

    std::vector<std::shared_ptr<MyMedicine>> _selected;
    std::vector<std::shared_ptr<MyMedicine>> _alreadySelected;
};
