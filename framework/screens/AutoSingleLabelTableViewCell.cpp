/*
 * Connects a one-label table cell to its layout and passes text on to the label; while the outlet
 * is empty, setting the text does nothing.
 */
#include "AutoSingleLabelTableViewCell.h"

#include "ui/Label.h"
#include "ui/LayoutBindings.h"
#include "ui/ViewClassRegistry.h"

UI_REGISTER_VIEW_CLASS(AutoSingleLabelTableViewCell);

const ui::LayoutBindings* AutoSingleLabelTableViewCell::layoutBindings() const {
    // Built on the first call and shared by all cells, so the returned pointer stays valid.
    static const ui::LayoutBindings table{
        ui::outlet("myLabel", &AutoSingleLabelTableViewCell::myLabel),
    };
    return &table;
}

void AutoSingleLabelTableViewCell::setMyLabelText(const std::string& text) {
    if (auto label = myLabel.lock())
        label->setText(text);
}

void AutoSingleLabelTableViewCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
}

void AutoSingleLabelTableViewCell::setSelectedAnimated(bool selected, bool animated) {
    ui::TableViewCell::setSelectedAnimated(selected, animated);
}
