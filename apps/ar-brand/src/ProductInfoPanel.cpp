/*
 * Fills and opens an information panel for a product index, and opens documents by fixed numbers.
 * SetProduct first chooses which group of objects is visible, then writes the labels of that
 * group, and activates the panel's own object last. The document methods do not look at
 * ProductIndex, and ClosePanel only deactivates the object, so index and texts stay until the next
 * SetProduct.
 */
#include "ProductInfoPanel.h"

#include "DocumentViewerController.h"
#include "PanelTexts.h"

using namespace engine;

const ClassInfo& ProductInfoPanel::Class() {
    static const ClassInfo info = ClassBuilder<ProductInfoPanel>("ProductInfoPanel")
                                      .base<MonoBehaviour>()
                                      .field("ProductIndex", &ProductInfoPanel::ProductIndex)
                                      .field("CommonObjectA", &ProductInfoPanel::CommonObjectA)
                                      .field("CommonObjectB", &ProductInfoPanel::CommonObjectB)
                                      .field("ProductOneObject", &ProductInfoPanel::ProductOneObject)
                                      .field("FirstLabel", &ProductInfoPanel::FirstLabel)
                                      .field("SecondLabel", &ProductInfoPanel::SecondLabel)
                                      .field("ThirdLabel", &ProductInfoPanel::ThirdLabel)
                                      .field("TitleLabel", &ProductInfoPanel::TitleLabel)
                                      .method("SetProduct", &ProductInfoPanel::SetProduct)
                                      .method("OpenFirstDocument", &ProductInfoPanel::OpenFirstDocument)
                                      .method("OpenSecondDocument", &ProductInfoPanel::OpenSecondDocument)
                                      .method("OpenThirdDocument", &ProductInfoPanel::OpenThirdDocument)
                                      .method("ClosePanel", &ProductInfoPanel::ClosePanel)
                                      .build();
    return info;
}

// Product 1 swaps the two common objects for its own one, so exactly one of the groups is on after
// each call.
void ProductInfoPanel::SetProduct(int p) {
    ProductIndex = p;
    CommonObjectA->SetActive(p != 1);
    CommonObjectB->SetActive(p != 1);
    ProductOneObject->SetActive(p == 1);
    // Indexes are listed one by one: a new product needs adding here, or the labels keep the texts
    // they had. For example, 5 would show the common objects without writing a title.
    if (p == 0 || p == 2 || p == 3 || p == 4) {
        TitleLabel->setText(PanelTexts::productText(p, 0));
        FirstLabel->setText(PanelTexts::infoCommonText(1));
        SecondLabel->setText(PanelTexts::infoCommonText(2));
    } else if (p == 1) {
        TitleLabel->setText(PanelTexts::productText(1, 0));
        ThirdLabel->setText(PanelTexts::infoProductOneText());
    }
    // Comes after the texts, so the panel never becomes active here with the previous product's
    // title.
    gameObject()->SetActive(true);
}

void ProductInfoPanel::OpenFirstDocument() {
    DocumentViewerController::OpenDocument(6);
}
void ProductInfoPanel::OpenSecondDocument() {
    DocumentViewerController::OpenDocument(7);
}
void ProductInfoPanel::OpenThirdDocument() {
    DocumentViewerController::OpenDocument(5);
}
void ProductInfoPanel::ClosePanel() {
    gameObject()->SetActive(false);
}
