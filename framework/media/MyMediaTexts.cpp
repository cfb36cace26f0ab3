#include "MyMediaTexts.h"

#include "UIView+Additions.h"
#include "foundation/Bundle.h"

namespace MyMediaTexts {

std::string localized(const std::string& key) {
    std::string text = ns::Bundle::mainBundle().localizedStringForKeyValueTable(key, "", "");
    return text == key ? std::string() : text;
}

void alertFileNotSaved() {
    UIViewAdditions::alertWithTitleWithMessage(localized("strlocAlertErrorTitle"), localized("strlocFileNotSaved"));
}

} // namespace MyMediaTexts
