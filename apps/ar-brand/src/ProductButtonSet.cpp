/*
 * Connects each product's buttons to the document viewer and to the menu's two panels, with the
 * product number fixed at compile time. The panel buttons need MenuController::Awake to have run,
 * since they go through its Instance.
 */
#include "ProductButtonSet.h"

#include "DocumentViewerController.h"
#include "MenuController.h"

using namespace engine;

template <int N> const ClassInfo& ProductButtonSet<N>::Class() {
    static const ClassInfo info =
        ClassBuilder<ProductButtonSet<N>>("ProductButtonSet" + std::to_string(N))
            .template base<MonoBehaviour>()
            .method("OpenProductDocument", &ProductButtonSet<N>::OpenProductDocument)
            .method("ShowProductInfo", &ProductButtonSet<N>::ShowProductInfo)
            .method("ShowProductDetails", &ProductButtonSet<N>::ShowProductDetails)
            .build();
    return info;
}

template <int N> void ProductButtonSet<N>::OpenProductDocument() {
    DocumentViewerController::OpenDocument(N);
}

namespace {
// Both panels are hidden first so that the one not asked for does not stay open.
void hidePanels(MenuController& menu) {
    menu.DetailPanel->gameObject()->SetActive(false);
    menu.InfoPanel->gameObject()->SetActive(false);
}
} // namespace

template <int N> void ProductButtonSet<N>::ShowProductInfo() {
    auto menu = MenuController::Instance;
    hidePanels(*menu);
    menu->InfoPanel->SetProduct(N);
}

template <int N> void ProductButtonSet<N>::ShowProductDetails() {
    auto menu = MenuController::Instance;
    hidePanels(*menu);
    // SetProduct fills the labels and switches the panel back on.
    menu->DetailPanel->SetProduct(N);
}

// The member bodies live in this source file, so these instantiations are what lets other files
// link against the five classes.
template class ProductButtonSet<0>;
template class ProductButtonSet<1>;
template class ProductButtonSet<2>;
template class ProductButtonSet<3>;
template class ProductButtonSet<4>;
