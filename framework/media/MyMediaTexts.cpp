/*
 * Words the media alerts from localized texts and guards the file write that comes before a viewer
 * opens.
 */
#include "MyMediaTexts.h"

#include "MyLocalizedText.h"
#include "UIView+Additions.h"
#include "foundation/Log.h"

namespace MyMediaTexts {

void alertFileNotSaved() {
    UIViewAdditions::alertWithTitleWithMessage(MyLocalizedText::localizedOrEmpty("strlocAlertErrorTitle"),
                                               MyLocalizedText::localizedOrEmpty("strlocFileNotSaved"));
}

void alertCannotBeShown() {
    UIViewAdditions::alertWithTitleWithMessage(MyLocalizedText::localizedOrEmpty("strlocAlertErrorTitle"),
                                               MyLocalizedText::localizedOrEmpty("strlocMediaCannotBeShown"));
}

bool writeForViewer(const std::optional<ns::Data>& data, const std::string& path, const std::string& kind) {
    // Absent bytes and a failed write end the same way. The write is atomic, so a failure can
    // leave an earlier file at the path; callers must stop on false.
    if (data && data->writeToFileAtomically(path, true))
        return true;
    ns::Log("%@ was not successfully saved.", kind);
    alertFileNotSaved();
    return false;
}

} // namespace MyMediaTexts
