/*
 * Places the object's local position between two points each time the base tweener samples a
 * factor.
 */
#include "engine/ngui/TweenPosition.h"

namespace engine::ngui {

const ClassInfo& TweenPosition::Class() {
    static const ClassInfo info = ClassBuilder<TweenPosition>("TweenPosition")
                                      .base<UITweener>()
                                      .field("from", &TweenPosition::from)
                                      .field("to", &TweenPosition::to)
                                      .build();
    return info;
}

void TweenPosition::OnUpdate(float factor, bool) {
    // Unclamped: a factor of 1.5 given to Sample passes `to` by half the distance.
    transform()->setLocalPosition(Vector3::LerpUnclamped(from, to, factor));
}

} // namespace engine::ngui
