/*
 * Declares the component that switches between two groups of objects according to the product
 * index and writes their labels. SetProduct both fills and shows the panel, ClosePanel hides it,
 * and the document methods can be called independently of the index.
 */
#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/ngui/UILabel.h"

// The information panel: common texts for every product but product 1, which has its own.
class ProductInfoPanel : public engine::MonoBehaviour {
    ENGINE_CLASS(ProductInfoPanel)

    int ProductIndex = 0;
    engine::Ref<engine::GameObject> CommonObjectA;
    engine::Ref<engine::GameObject> CommonObjectB;
    engine::Ref<engine::GameObject> ProductOneObject;
    engine::Ref<engine::ngui::UILabel> FirstLabel;
    engine::Ref<engine::ngui::UILabel> SecondLabel;
    engine::Ref<engine::ngui::UILabel> ThirdLabel;
    engine::Ref<engine::ngui::UILabel> TitleLabel;

    void SetProduct(int product);
    void OpenFirstDocument();
    void OpenSecondDocument();
    void OpenThirdDocument();
    void ClosePanel();
};
