#pragma once

#include "engine/pdfrenderer/PDFViewer.h"

namespace engine::pdfrenderer {

// Base of the viewer's control components: holds the viewer they work on.
class PDFViewerUI : public MonoBehaviour {
    ENGINE_CLASS(PDFViewerUI)

    Ref<PDFViewer> Viewer;
};

} // namespace engine::pdfrenderer
