#pragma once
// A table row. The standard cell has a text label, a detail label, an image view and an
// accessory (mark or view); cells from layout files put their views in the content view.
// A cell taken back for reuse keeps whatever it showed until someone resets it.

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

namespace ui {

class TableView;

class TableViewCell : public View {
public:
    TableViewCell();
    TableViewCell(TableViewCellStyle style, std::string reuseIdentifier);

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string id) { reuseIdentifier_ = std::move(id); }

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    // Made on first use, inside the content view.
    const std::shared_ptr<Label>& textLabel();
    const std::shared_ptr<Label>& detailTextLabel();
    const std::shared_ptr<ImageView>& imageView();
    // A cell from a layout file may name one of its own image views as the
    // cell's image view: it keeps its laid-out frame, and whatever clears the
    // cell's image clears it.
    void setImageView(std::shared_ptr<ImageView> view);

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType t) {
        accessoryType_ = t;
        setNeedsLayout();
    }
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> v);
    bool isEditing() const { return editing_; }
    void setEditing(bool e) { editing_ = e; }
    void setEditingAnimated(bool e, bool) { setEditing(e); }
    bool isSelected() const { return selected_; }
    virtual void setSelectedAnimated(bool selected, bool animated);
    void setSelected(bool selected) { setSelectedAnimated(selected, false); }
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle s) { selectionStyle_ = s; }

    // Called when the table hands the cell out again.
    virtual void prepareForReuse() {}
    // The height the cell's content needs at the width (automatic row heights).
    virtual double fittingHeight(double width);
    // The height the cell was designed at (its layout file's, else 44).
    double preferredHeight() const { return preferredHeight_; }
    void setPreferredHeight(double h) { preferredHeight_ = h; }
    // The table showing the cell.
    TableView* tableView() const;

    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;
    bool screenElement(ScreenElement& element) const override;
    bool screenElementCoversSubviews() const override { return true; }
    void touchesEndedWithEvent(const TouchSet& touches, Event* event) override;
    void touchesBeganWithEvent(const TouchSet&, Event*) override {}
    void touchesMovedWithEvent(const TouchSet&, Event*) override {}
    void touchesCancelledWithEvent(const TouchSet&, Event*) override {}

private:
    double accessoryWidth() const;

    TableViewCellStyle style_ = TableViewCellStyle::Default;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    bool imageViewLaidOut_ = false;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView_;
    bool editing_ = false;
    bool selected_ = false;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    double preferredHeight_ = 44;
};

} // namespace ui
