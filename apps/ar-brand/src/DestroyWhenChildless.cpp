/*
 * Checks the child count every frame and destroys the whole object, not just this component, once
 * the count is 0.
 */
#include "DestroyWhenChildless.h"

using namespace engine;

const ClassInfo& DestroyWhenChildless::Class() {
    static const ClassInfo info =
        ClassBuilder<DestroyWhenChildless>("DestroyWhenChildless").base<MonoBehaviour>().build();
    return info;
}

void DestroyWhenChildless::Update() {
    if (transform()->childCount() == 0)
        Object::Destroy(gameObject());
}
