#pragma once

#include "engine/GUIElement.h"
#include "engine/Texture.h"

namespace engine {

// A texture drawn on the screen. Its rectangle: the object's viewport position, widened by its
// scale times the screen size around that point, plus pixelInset.
class GUITexture : public GUIElement {
    ENGINE_CLASS(GUITexture)

    Texture texture;
    Rect pixelInset;

    Rect GetScreenRect(const Ref<Camera>& camera) const override;
};

} // namespace engine
