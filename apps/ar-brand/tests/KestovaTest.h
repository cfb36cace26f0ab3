/*
 * Puts the engine, the build's texts and numbers, and the static members of the menu and viewer
 * classes into a known state before a test, and offers helpers that build objects in that engine.
 * A derived fixture calls this SetUp first and makes its objects afterwards, because the reset
 * starts the engine anew. Tests may then replace single texts or load a whole build over these
 * values.
 */
#pragma once

#include "DocumentViewerController.h"
#include "KestovaClasses.h"
#include "MenuController.h"
#include "TrackedContentSwitcher.h"
#include "WidgetColorReset.h"

#include "engine/BuildData.h"
#include "engine/Camera.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

// A fresh engine with the texts the scripts read, and the scripts' statics reset.
class KestovaTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerKestovaClasses();
        engine::Engine::get().reset();
        engine::BuildData::clear();
        for (auto [k, v] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"ModelTag", "ProductModel"},
                 {"MenuSceneName", "Menu"},
                 {"ViewerSceneName", "Viewer"},
                 {"OnlineViewerSceneName", "ViewerOnline"},
                 {"ConnectivityAddress", "http://127.0.0.1:9/none"},
                 {"DocumentNameReplace", " "},
                 {"DocumentNameReplacement", "_"},
                 {"DocumentFileSuffix", ".pdf"},
                 {"PercentSuffix", " %"},
                 {"InfoCommon1", "C1"},
                 {"InfoCommon2", "C2"},
                 {"InfoProductOne", "X"}})
            engine::BuildData::setText(k, v);
        // Builds keys such as "Product2.Text1" with the value "T2Text1", so an expected text shows
        // both the product and the field it came from.
        for (int p = 0; p < 5; ++p)
            for (const char* n : {"Title", "Text1", "Text2", "Text3"})
                engine::BuildData::setText("Product" + std::to_string(p) + "." + n,
                                           "T" + std::to_string(p) + n);
        engine::BuildData::setNumber("ConnectivityTimeoutSeconds", 2);
        engine::BuildData::setNumber("ConnectivityMaxRedirects", 5);
        DocumentViewerController::SelectedDocumentIndex = 0;
        // Static members outlive the engine's reset, so without these lines a test would start
        // with the instances of the one before it.
        DocumentViewerController::Instance = {};
        MenuController::Instance = {};
        TrackedContentSwitcher::Instance = {};
        WidgetColorReset::TintColor = {255, 255, 255, 255};
    }
    void TearDown() override {
        engine::Engine::get().reset();
        engine::BuildData::clear();
    }

    static engine::Ref<engine::GameObject> make(const std::string& name,
                                                const engine::Ref<engine::GameObject>& parent = {},
                                                engine::Vector3 localPosition = {}) {
        auto go = engine::GameObject::Create(name);
        // The parent is set first, so the position below is relative to it; without a parent it is
        // relative to the scene.
        if (parent)
            go->transform()->SetParent(parent->transform(), false);
        go->transform()->setLocalPosition(localPosition);
        return go;
    }
    // A main camera at (0, 0, -10) looking along +z.
    static engine::Ref<engine::Camera> camera() {
        auto go = make("Camera", {}, {0, 0, -10});
        go->setTag("MainCamera");
        return go->AddComponent<engine::Camera>();
    }
};

// Compares component by component, so eps bounds the error on each axis and not the distance
// between the points.
inline void expectNear(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
