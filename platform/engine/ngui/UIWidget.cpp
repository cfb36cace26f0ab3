/*
 * Builds the widget's class description once, with its colour as the only field added.
 */
#include "engine/ngui/UIWidget.h"

namespace engine::ngui {

const ClassInfo& UIWidget::Class() {
    static const ClassInfo info =
        ClassBuilder<UIWidget>("UIWidget").base<MonoBehaviour>().field("color", &UIWidget::color_).build();
    return info;
}

} // namespace engine::ngui
