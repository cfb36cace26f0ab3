#include "ProductOpeners.h"

#include "MyImage.h"
#include "MyPdf.h"

#include "ui/ViewController.h"

void ProductOpeners::showImage(ui::ViewController& screen, const ns::Data& data) {
    auto image = std::make_shared<MyImage>();
    image->setFromData(data);
    image->showImage(screen.sharedAs<ui::ViewController>());
}

void ProductOpeners::showPdf(ui::ViewController& screen, const ns::Data& data, const std::string& entityID) {
    auto pdf = std::make_shared<MyPdf>();
    pdf->setFromData(data);
    pdf->showPdfWithID(screen.sharedAs<ui::ViewController>(), entityID);
}
