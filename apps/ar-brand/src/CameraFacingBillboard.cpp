/*
 * Sets the object's up axis every frame to the reverse of the main camera's forward direction, so
 * it follows each camera turn.
 */
#include "CameraFacingBillboard.h"

#include "engine/Camera.h"

using namespace engine;

const ClassInfo& CameraFacingBillboard::Class() {
    static const ClassInfo info =
        ClassBuilder<CameraFacingBillboard>("CameraFacingBillboard").base<MonoBehaviour>().build();
    return info;
}

void CameraFacingBillboard::Update() {
    transform()->setUp(-Camera::main()->transform()->forward());
}
