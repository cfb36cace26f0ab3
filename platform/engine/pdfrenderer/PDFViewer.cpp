/*
 * Opens the configured packaged document whenever the component is enabled and keeps just its page
 * count and location. The opened document is local to the load and is not held afterwards. A web
 * source or a file that cannot be opened is logged as an error and leaves no page count.
 */
#include "engine/pdfrenderer/PDFViewer.h"

#include "engine/BuildData.h"
#include "engine/Debug.h"
#include "pdf/Document.h"

namespace engine::pdfrenderer {

std::vector<std::pair<const char*, FileSource>> enumNames(FileSource) {
    return {{"Folder", FileSource::Folder}, {"Web", FileSource::Web}};
}

const ClassInfo& PDFViewer::Class() {
    static const ClassInfo info = ClassBuilder<PDFViewer>("PDFViewer")
                                      .base<MonoBehaviour>()
                                      .field("Source", &PDFViewer::Source)
                                      .field("Folder", &PDFViewer::Folder)
                                      .field("WebAddress", &PDFViewer::WebAddress)
                                      .field("FileName", &PDFViewer::FileName)
                                      .build();
    return info;
}

void PDFViewer::OnEnable() {
    LoadDocument();
}

void PDFViewer::LoadDocument() {
    // Cleared first, so a failed reload cannot leave the count of an earlier document.
    pageCount_.reset();
    if (Source == FileSource::Web) {
        // Recorded although nothing is fetched, so documentLocation still tells what was asked
        // for.
        location_ = WebAddress;
        Debug::LogError("PDFViewer: this build shows packaged documents only, not '" + WebAddress + "'",
                        Ref<Object>(this));
        return;
    }
    // "docs" and "a.pdf" give "docs/a.pdf"; an empty folder gives "a.pdf" without a leading slash.
    location_ = Folder.empty() ? FileName : Folder + "/" + FileName;
    auto doc = pdf::Document::open(BuildData::documentsFolder() + "/" + location_);
    if (!doc) {
        Debug::LogError("PDFViewer: cannot open '" + location_ + "'", Ref<Object>(this));
        return;
    }
    pageCount_ = doc->pageCount();
    Debug::Log("PDFViewer: '" + location_ + "' has " + std::to_string(*pageCount_) + " pages",
               Ref<Object>(this));
}

} // namespace engine::pdfrenderer
