#include "UIView+Additions.h"

#include "ui/AlertView.h"

namespace UIViewAdditions {

void alertWithTitleWithMessage(const std::string& title, const std::string& message) {
    ui::AlertView::initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(title, message, {},
                                                                                 std::string("Ok"))
        ->show();
}

} // namespace UIViewAdditions
