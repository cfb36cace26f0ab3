/*
 * Builds the class information of a component that adds no fields, methods or callbacks of its
 * own.
 */
#include "PlaceholderBehaviour.h"

const engine::ClassInfo& PlaceholderBehaviour::Class() {
    static const engine::ClassInfo info = engine::ClassBuilder<PlaceholderBehaviour>("PlaceholderBehaviour")
                                              .base<engine::MonoBehaviour>()
                                              .build();
    return info;
}
