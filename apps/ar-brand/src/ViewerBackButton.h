#pragma once

#include "engine/pdfrenderer/PDFViewerUI.h"

// The viewer scene's back control.
class ViewerBackButton : public engine::pdfrenderer::PDFViewerUI {
    ENGINE_CLASS(ViewerBackButton)

    // Back to the menu scene through the current viewer controller.
    static void GoBackToMenu();
};
