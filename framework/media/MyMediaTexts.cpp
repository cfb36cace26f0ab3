#include "MyMediaTexts.h"

#include "MyLocalizedText.h"
#include "UIView+Additions.h"

namespace MyMediaTexts {

void alertFileNotSaved() {
    UIViewAdditions::alertWithTitleWithMessage(MyLocalizedText::localizedOrEmpty("strlocAlertErrorTitle"),
                                               MyLocalizedText::localizedOrEmpty("strlocFileNotSaved"));
}

} // namespace MyMediaTexts
