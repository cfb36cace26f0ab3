#pragma once

#include "ui/TableViewCell.h"

#include <memory>
#include <string>

class MyNews;
namespace ui {
class TextView;
}

// The news item's description cell (layout "MyNewsDescriptionTableViewCell").
class MyNewsDescriptionTableViewCell : public ui::TableViewCell {
public:
    void setNews(const std::shared_ptr<MyNews>& news);
    // Each backslash followed by "n" becomes a line break; everything else stays.
    static std::string descriptionText(const std::string& desc);

    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::TextView> textView;
};
