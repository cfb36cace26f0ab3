#pragma once

#include "engine/MonoBehaviour.h"

// The buttons of product N: its own document, its information panel, its detail panel.
// One class per product: ProductButtonSet0 ... ProductButtonSet4.
template <int N> class ProductButtonSet : public engine::MonoBehaviour {
    ENGINE_CLASS(ProductButtonSet)

    void OpenProductDocument();
    void ShowProductInfo();
    void ShowProductDetails();
};

using ProductButtonSet0 = ProductButtonSet<0>;
using ProductButtonSet1 = ProductButtonSet<1>;
using ProductButtonSet2 = ProductButtonSet<2>;
using ProductButtonSet3 = ProductButtonSet<3>;
using ProductButtonSet4 = ProductButtonSet<4>;
