#pragma once

#include "DocumentEntry.h"

#include "engine/MonoBehaviour.h"
#include "engine/pdfrenderer/PDFViewerUI.h"

#include <string>
#include <vector>

// Opens documents by number (a scene change to the viewer scene) and, in the viewer scene,
// configures and activates the PDF viewer for the selected document.
class DocumentViewerController : public engine::MonoBehaviour {
    ENGINE_CLASS(DocumentViewerController)

    DocumentViewerController();

    std::string Folder;
    std::vector<DocumentEntry> Documents;
    std::string MenuSceneName;
    engine::Ref<engine::pdfrenderer::PDFViewerUI> ViewerControls;

    static int SelectedDocumentIndex;
    static engine::Ref<DocumentViewerController> Instance;

    // Remembers the number and loads the viewer scene; for document 8 the online viewer scene
    // when the connectivity address answers with a success status.
    static void OpenDocument(int index);
    // A synchronous GET: on a 200-298 answer the first characters of the body (one read of
    // up to 80) padded with NUL to 80; "" on any failure. Blocks at most the build's
    // connectivity time-out.
    static std::string FetchUrlText(const std::string& address);

    void Start() override;
    void ReturnToMenu();
};
