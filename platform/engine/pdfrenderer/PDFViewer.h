#pragma once

#include "engine/MonoBehaviour.h"

#include <optional>

namespace engine::pdfrenderer {

enum class FileSource { Folder, Web };
std::vector<std::pair<const char*, FileSource>> enumNames(FileSource);

// The PDF viewer kit's viewer. When its game object is activated it loads the document its
// file source names: with Folder, the packaged file `Folder`/`FileName` under the build's
// documents folder. It then knows the document's page count.
class PDFViewer : public MonoBehaviour {
    ENGINE_CLASS(PDFViewer)

    FileSource Source = FileSource::Folder;
    std::string Folder;
    std::string WebAddress;
    std::string FileName;

    void OnEnable() override;
    bool isDocumentLoaded() const { return pageCount_.has_value(); }
    int pageCount() const { return pageCount_.value_or(0); }
    // The file or address last loaded (or tried).
    const std::string& documentLocation() const { return location_; }

private:
    void LoadDocument();
    std::optional<int> pageCount_;
    std::string location_;
};

} // namespace engine::pdfrenderer
