/*
 * Fills the description cell's text view from a news item, turning each written backslash-n pair
 * into a real line break on the way.
 */
#include "MyNewsDescriptionTableViewCell.h"

#include "MyLocalizedText.h"
#include "MyNews.h"
#include "ui/LayoutBindings.h"
#include "ui/TextView.h"
#include "ui/ViewClassRegistry.h"

UI_REGISTER_VIEW_CLASS(MyNewsDescriptionTableViewCell);

const ui::LayoutBindings* MyNewsDescriptionTableViewCell::layoutBindings() const {
    static const ui::LayoutBindings table{ui::outlet("textView", &MyNewsDescriptionTableViewCell::textView)};
    return &table;
}

std::string MyNewsDescriptionTableViewCell::descriptionText(const std::string& desc) {
    return MyLocalizedText::withLineBreaks(desc);
}

void MyNewsDescriptionTableViewCell::setNews(const std::shared_ptr<MyNews>& news) {
    // A null item or one without a description empties the text, so a reused cell keeps nothing
    // old.
    if (auto view = textView.lock())
        view->setText(news ? descriptionText(news->desc().value_or("")) : "");
}
