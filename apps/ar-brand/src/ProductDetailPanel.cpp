/*
 * Fills the detail panel for one product and opens that product's linked documents. SetProduct
 * stores the index, and the three link handlers use it later to pick a document number, so a link
 * follows whichever product was set last.
 */
#include "ProductDetailPanel.h"

#include "DocumentViewerController.h"
#include "PanelTexts.h"

using namespace engine;

const ClassInfo& ProductDetailPanel::Class() {
    static const ClassInfo info = ClassBuilder<ProductDetailPanel>("ProductDetailPanel")
                                      .base<MonoBehaviour>()
                                      .field("ProductIndex", &ProductDetailPanel::ProductIndex)
                                      .field("FirstLabel", &ProductDetailPanel::FirstLabel)
                                      .field("SecondLabel", &ProductDetailPanel::SecondLabel)
                                      .field("ThirdLabel", &ProductDetailPanel::ThirdLabel)
                                      .field("TitleLabel", &ProductDetailPanel::TitleLabel)
                                      .method("SetProduct", &ProductDetailPanel::SetProduct)
                                      .method("OpenFirstLink", &ProductDetailPanel::OpenFirstLink)
                                      .method("OpenSecondLink", &ProductDetailPanel::OpenSecondLink)
                                      .method("OpenThirdLink", &ProductDetailPanel::OpenThirdLink)
                                      .method("ClosePanel", &ProductDetailPanel::ClosePanel)
                                      .build();
    return info;
}

void ProductDetailPanel::SetProduct(int p) {
    ProductIndex = p;
    // For an index outside 0 to 4 the labels keep their earlier texts. The index is stored and the
    // panel shown all the same, but the links then do nothing.
    if (p >= 0 && p <= 4) {
        TitleLabel->setText(PanelTexts::productText(p, 0));
        FirstLabel->setText(PanelTexts::productText(p, 1));
        SecondLabel->setText(PanelTexts::productText(p, 2));
        ThirdLabel->setText(PanelTexts::productText(p, 3));
    }
    // Comes last, so the panel appears with its texts already in place.
    gameObject()->SetActive(true);
}

// The link counts from 0, and the rows are in product order although their numbers are not
// ascending: product 0 has 18 to 20, product 1 has 9 to 11. The second link of product 3 is
// documents[3][1], document 13.
void ProductDetailPanel::openLink(int link) {
    // Document numbers of each product's three links.
    static const int documents[5][3] = {{18, 19, 20}, {9, 10, 11}, {21, 22, 23}, {12, 13, 14}, {15, 16, 17}};
    // Guards the table lookup, since SetProduct stores an index without restricting it.
    if (ProductIndex < 0 || ProductIndex > 4)
        return;
    DocumentViewerController::OpenDocument(documents[ProductIndex][link]);
}

void ProductDetailPanel::OpenFirstLink() {
    openLink(0);
}
void ProductDetailPanel::OpenSecondLink() {
    openLink(1);
}
void ProductDetailPanel::OpenThirdLink() {
    openLink(2);
}
// Only hides the panel; ProductIndex and the texts remain until the next SetProduct.
void ProductDetailPanel::ClosePanel() {
    gameObject()->SetActive(false);
}
