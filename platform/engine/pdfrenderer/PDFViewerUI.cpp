/*
 * Builds the class description of the controls' base once, with the viewer reference as its one
 * added field.
 */
#include "engine/pdfrenderer/PDFViewerUI.h"

namespace engine::pdfrenderer {

const ClassInfo& PDFViewerUI::Class() {
    static const ClassInfo info = ClassBuilder<PDFViewerUI>("PDFViewerUI")
                                      .base<MonoBehaviour>()
                                      .field("Viewer", &PDFViewerUI::Viewer)
                                      .build();
    return info;
}

} // namespace engine::pdfrenderer
