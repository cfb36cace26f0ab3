/*
 * Registers GoBackToMenu under its name, so that scene data can wire a click to it, and passes the
 * call on to whichever controller DocumentViewerController::Instance currently holds.
 */
#include "ViewerBackButton.h"

#include "DocumentViewerController.h"

using namespace engine;

const ClassInfo& ViewerBackButton::Class() {
    static const ClassInfo info = ClassBuilder<ViewerBackButton>("ViewerBackButton")
                                      .base<pdfrenderer::PDFViewerUI>()
                                      .method("GoBackToMenu", [](ViewerBackButton&) { GoBackToMenu(); })
                                      .build();
    return info;
}

void ViewerBackButton::GoBackToMenu() {
    DocumentViewerController::Instance->ReturnToMenu();
}
