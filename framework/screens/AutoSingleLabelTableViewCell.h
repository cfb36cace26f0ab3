#pragma once

#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace ui {
class Label;
}

// A table row of one label (layout "AutoSingleLabelTableViewCell", reuse
// identifier "cellAutoIdentifier"), as tall as its text needs.
class AutoSingleLabelTableViewCell : public ui::TableViewCell {
public:
    using ui::TableViewCell::TableViewCell;

    void setMyLabelText(const std::string& text);
    void awakeFromNib() override;
    void setSelectedAnimated(bool selected, bool animated) override;

    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::Label> myLabel;
};
