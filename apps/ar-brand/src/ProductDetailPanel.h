/*
 * Declares a panel component holding a product index and four label references. Its three public
 * link methods take no arguments, while the private openLink takes the link's number.
 */
#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/ngui/UILabel.h"

// The detail panel: a product's four texts and three document links.
class ProductDetailPanel : public engine::MonoBehaviour {
    ENGINE_CLASS(ProductDetailPanel)

    int ProductIndex = 0;
    engine::Ref<engine::ngui::UILabel> FirstLabel;
    engine::Ref<engine::ngui::UILabel> SecondLabel;
    engine::Ref<engine::ngui::UILabel> ThirdLabel;
    engine::Ref<engine::ngui::UILabel> TitleLabel;

    void SetProduct(int product);
    void OpenFirstLink();
    void OpenSecondLink();
    void OpenThirdLink();
    void ClosePanel();

private:
    void openLink(int link);
};
