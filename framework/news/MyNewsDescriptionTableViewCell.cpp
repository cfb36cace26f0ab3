#include "MyNewsDescriptionTableViewCell.h"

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
    std::string out;
    out.reserve(desc.size());
    for (size_t i = 0; i < desc.size(); ++i) {
        if (desc[i] == '\\' && i + 1 < desc.size() && desc[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += desc[i];
        }
    }
    return out;
}

void MyNewsDescriptionTableViewCell::setNews(const std::shared_ptr<MyNews>& news) {
    if (auto view = textView.lock())
        view->setText(news ? descriptionText(news->desc().value_or("")) : "");
}
