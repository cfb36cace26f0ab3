/*
 * Builds a row from a content view holding labels and a picture, with an optional accessory beside
 * it, and handles its own layout, drawing, measuring and text summary. The standard subviews come
 * into being when first asked for, and layoutSubviews places whichever exist. Layout and
 * fittingHeight both take the accessory's share from accessoryWidth, so they agree on the width
 * left for content. A finished touch goes up to the enclosing table, which does the selecting; the
 * cell keeps just the flag that drawRect and screenElement read.
 */
#include "ui/TableViewCell.h"

#include "ui/GraphicsContext.h"
#include "ui/TableView.h"
#include "ui/TextView.h"

#include <algorithm>

namespace ui {

TableViewCell::TableViewCell() : contentView_(std::make_shared<View>()) {
    setBackgroundColor(Color::whiteColor());
    setFrame(Rect(0, 0, 320, 44));
    // Fills the cell until a layout pass narrows it by the accessory's width.
    contentView_->setFrame(bounds());
    addSubview(contentView_);
}

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier) : TableViewCell() {
    style_ = style;
    reuseIdentifier_ = std::move(reuseIdentifier);
}

// The first call adds the label to the row, so code here that merely wants to know whether there
// is one tests textLabel_ instead.
const std::shared_ptr<Label>& TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setFont(Font::systemFontOfSize(17));
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

const std::shared_ptr<Label>& TableViewCell::detailTextLabel() {
    if (!detailTextLabel_) {
        detailTextLabel_ = std::make_shared<Label>();
        // The style is read once, when the label is made: Subtitle gets 12 points in black, the
        // others 17 points in grey.
        detailTextLabel_->setFont(Font::systemFontOfSize(style_ == TableViewCellStyle::Subtitle ? 12 : 17));
        detailTextLabel_->setTextColor(style_ == TableViewCellStyle::Subtitle
                                           ? Color::blackColor()
                                           : Color::colorWithWhiteAlpha(0.56, 1));
        if (style_ == TableViewCellStyle::Value1)
            detailTextLabel_->setTextAlignment(TextAlignment::Right);
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

// The view is not added to a superview here, so it must already sit in the cell. A non-null view
// also marks its frame as fixed, which makes layoutSubviews leave it alone; null clears the mark,
// and imageView() then makes a standard one.
void TableViewCell::setImageView(std::shared_ptr<ImageView> view) {
    imageView_ = std::move(view);
    imageViewLaidOut_ = imageView_ != nullptr;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> v) {
    // The old view has to leave before the pointer is overwritten, or it would stay in the row
    // beside the new one.
    if (accessoryView_)
        accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(v);
    if (accessoryView_)
        addSubview(accessoryView_);
    setNeedsLayout();
}

// The second argument is ignored here but reaches overrides; setSelected comes through this method
// too.
void TableViewCell::setSelectedAnimated(bool selected, bool) {
    selected_ = selected;
}

// A view takes precedence over the type and needs its width plus a 15 point right margin: one 50
// wide reserves 65.
double TableViewCell::accessoryWidth() const {
    if (accessoryView_)
        return accessoryView_->frame().width() + 15;
    return accessoryType_ == TableViewCellAccessoryType::None ? 0 : 33;
}

TableView* TableViewCell::tableView() const {
    for (auto v = superview(); v; v = v->superview())
        if (auto* t = dynamic_cast<TableView*>(v.get()))
            return t;
    return nullptr;
}

// The result never falls below preferredHeight_. Each direct label of the content view makes its
// own demand, and the largest wins rather than their sum.
double TableViewCell::fittingHeight(double width) {
    double height = preferredHeight_;
    double contentWidth = std::max(0.0, width - accessoryWidth());
    // Labels that may wrap grow the row by what they need beyond their designed height.
    for (auto& v : contentView_->subviews()) {
        auto label = std::dynamic_pointer_cast<Label>(v);
        if (!label || label->isHidden() || label->text().empty() || label->numberOfLines() == 1)
            continue;
        // The text label's width is worked out from the argument, less 15 on either side: 320 with
        // a disclosure mark gives 320 - 33 - 30 = 257. Other labels are measured at the width
        // their frame has now.
        double labelWidth = label == textLabel_ ? contentWidth - 30 : label->frame().width();
        double needed = label->sizeThatFits(Size{labelWidth, 0}).height;
        // Standard labels get 22 points of padding, so text needing 40 asks for 62. Another label
        // adds its growth to the designed height: 20 high but needing 60 in a 44 row asks for 44 +
        // 60 - 20 = 84.
        if (label == textLabel_ || label == detailTextLabel_)
            height = std::max(height, needed + 22);
        else
            height = std::max(height, preferredHeight_ + needed - label->frame().height());
    }
    return std::ceil(height);
}

void TableViewCell::layoutSubviews() {
    Rect b = bounds();
    double aw = accessoryWidth();
    contentView_->setFrame(Rect(0, 0, std::max(0.0, b.width() - aw), b.height()));
    if (accessoryView_) {
        Rect f = accessoryView_->frame();
        accessoryView_->setFrame(
            Rect(b.width() - 15 - f.width(), (b.height() - f.height()) / 2, f.width(), f.height()));
    }
    double cw = contentView_->frame().width();
    double x = 15;
    if (imageView_ && imageView_->image() && !imageViewLaidOut_) {
        // The picture at its own size, scaled down (keeping its aspect) where it
        // is taller than the row or wider than the content; the label starts after it.
        Size s = imageView_->image()->size();
        double k = 1.0;
        if (s.height > b.height() && s.height > 0)
            k = b.height() / s.height;
        // Tests the width after the height scaling, so this step can just shrink the picture
        // further. A 100 by 88 picture in a 44 high row gets k = 0.5, becomes 50 by 44, and the
        // label starts at 80.
        if (s.width * k > cw - 30 && s.width > 0)
            k = std::max(0.0, cw - 30) / s.width;
        double w = s.width * k, h = s.height * k;
        imageView_->setFrame(Rect(15, (b.height() - h) / 2, w, h));
        x = 15 + w + 15;
    }
    double w = std::max(0.0, cw - x - 15);
    // An empty detail label counts as absent, which gives the text label the full height and
    // width.
    bool detail = detailTextLabel_ && !detailTextLabel_->text().empty();
    if (textLabel_) {
        if (style_ == TableViewCellStyle::Subtitle && detail) {
            textLabel_->setFrame(Rect(x, 4, w, b.height() / 2 - 2));
            detailTextLabel_->setFrame(Rect(x, b.height() / 2, w, b.height() / 2 - 4));
        } else if (style_ == TableViewCellStyle::Value1 && detail) {
            // With 290 points available the title gets 174 and the value 116.
            textLabel_->setFrame(Rect(x, 0, w * 0.6, b.height()));
            detailTextLabel_->setFrame(Rect(x + w * 0.6, 0, w * 0.4, b.height()));
        } else {
            textLabel_->setFrame(Rect(x, 0, w, b.height()));
        }
    } else if (detailTextLabel_) {
        detailTextLabel_->setFrame(Rect(x, 0, w, b.height()));
    }
}

void TableViewCell::drawRect(const Rect&) {
    GraphicsContext* ctx = GraphicsGetCurrentContext();
    if (!ctx)
        return;
    Rect b = bounds();
    // Filled first, so that the marks and the separator are drawn over the highlight.
    if (selected_ && selectionStyle_ != TableViewCellSelectionStyle::None)
        ctx->fillRect(b, Color::colorWithWhiteAlpha(0.85, 1));
    // The marks centre 20 points from the right edge and stay within the 33 that accessoryWidth
    // keeps free.
    double cx = b.maxX() - 20, cy = b.midY();
    if (!accessoryView_) {
        if (accessoryType_ == TableViewCellAccessoryType::DisclosureIndicator ||
            accessoryType_ == TableViewCellAccessoryType::DetailDisclosureButton) {
            Color grey = Color::colorWithWhiteAlpha(0.7, 1);
            ctx->strokeLine(Point{cx - 4, cy - 7}, Point{cx + 3, cy}, grey, 2);
            ctx->strokeLine(Point{cx + 3, cy}, Point{cx - 4, cy + 7}, grey, 2);
        } else if (accessoryType_ == TableViewCellAccessoryType::Checkmark) {
            Color tint = tintColor();
            ctx->strokeLine(Point{cx - 7, cy}, Point{cx - 2, cy + 5}, tint, 2);
            ctx->strokeLine(Point{cx - 2, cy + 5}, Point{cx + 7, cy - 6}, tint, 2);
        }
    }
    ctx->fillRect(Rect(15, b.maxY() - 0.5, b.width() - 15, 0.5), Color::colorWithWhiteAlpha(0.78, 1));
}

bool TableViewCell::screenElement(ScreenElement& element) const {
    std::vector<std::pair<Rect, std::string>> texts;
    std::function<void(const View&)> collect = [&](const View& v) {
        for (auto& s : v.subviews()) {
            // Skipping a hidden view skips everything inside it as well.
            if (s->isHidden() || s->alpha() < 0.01)
                continue;
            // Frames are converted to the cell's coordinates, so that texts nested in different
            // views can be compared by position.
            if (auto label = std::dynamic_pointer_cast<Label>(s); label && !label->text().empty())
                texts.emplace_back(label->convertRectToView(label->bounds(), this), label->text());
            else if (auto textView = std::dynamic_pointer_cast<TextView>(s);
                     textView && !textView->text().empty())
                texts.emplace_back(textView->convertRectToView(textView->bounds(), this), textView->text());
            collect(*s);
        }
    };
    collect(*contentView_);
    // Reading order: tops within 4 points count as one line and go left to right, so a label at 10
    // and another at 12 are ordered by their left edges.
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.first.minY() - b.first.minY()) > 4)
            return a.first.minY() < b.first.minY();
        return a.first.minX() < b.first.minX();
    });
    element.kind = "row";
    for (auto& t : texts)
        element.text += (element.text.empty() ? "" : " | ") + t.second;
    std::vector<std::string> marks;
    if (selected_)
        marks.push_back("selected");
    if (accessoryType_ == TableViewCellAccessoryType::Checkmark)
        marks.push_back("checked");
    if (accessoryType_ == TableViewCellAccessoryType::DisclosureIndicator)
        marks.push_back(">");
    for (auto& m : marks)
        element.detail += (element.detail.empty() ? "" : ", ") + m;
    return true;
}

void TableViewCell::touchesEndedWithEvent(const TouchSet&, Event*) {
    // A cell outside a table ignores the touch.
    if (TableView* t = tableView())
        t->selectRowFromCell(*this);
}

} // namespace ui
