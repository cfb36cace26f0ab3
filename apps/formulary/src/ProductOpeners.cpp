/*
 * Hands stored bytes to the image viewer or the PDF reader. Which branch is built depends on
 * whether the viewer's header is found at compile time; without it the call only writes a log
 * line.
 */
#include "ProductOpeners.h"

#include "foundation/Log.h"
#include "ui/ViewController.h"

#if __has_include("MyImage.h")
#include "MyImage.h"
#endif
#if __has_include("MyPdf.h")
#include "MyPdf.h"
#endif

void ProductOpeners::showImage(ui::ViewController& screen, const ns::Data& data) {
#if __has_include("MyImage.h")
    auto image = std::make_shared<MyImage>();
    // The data is set before showing, so the viewer already has its content when it opens.
    image->setFromData(data);
    image->showImage(screen.sharedAs<ui::ViewController>());
#else
    (void)screen;
    ns::Log("Image viewer not available: %@ bytes", std::to_string(data.length()));
#endif
}

void ProductOpeners::showPdf(ui::ViewController& screen, const ns::Data& data, const std::string& entityID) {
#if __has_include("MyPdf.h")
    auto pdf = std::make_shared<MyPdf>();
    pdf->setFromData(data);
    pdf->showPdfWithID(screen.sharedAs<ui::ViewController>(), entityID);
#else
    (void)screen;
    ns::Log("Reader not available: %@ bytes, %@", std::to_string(data.length()), entityID);
#endif
}
