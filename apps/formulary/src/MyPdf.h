#pragma once
// Solvenna's document holder: keeps a document's bytes, writes them to "MyPdf.pdf" in the
// documents folder and presents the reader's host over the calling screen.

#include "foundation/Data.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class ViewController;
}

class MyPdf {
public:
    void setFromData(const std::optional<ns::Data>& data) { _data = data; }
    const std::optional<ns::Data>& getData() const { return _data; }
    // Shows the document over the screen; the identifier names the document's saved state.
    void showPdfWithID(const std::shared_ptr<ui::ViewController>& viewController,
                       const std::string& documentID);

private:
    std::optional<ns::Data> _data;
};
