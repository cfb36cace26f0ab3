/*
 * Builds the label's class description once, adding the text to the widget's fields.
 */
#include "engine/ngui/UILabel.h"

namespace engine::ngui {

const ClassInfo& UILabel::Class() {
    static const ClassInfo info =
        ClassBuilder<UILabel>("UILabel").base<UIWidget>().field("text", &UILabel::text_).build();
    return info;
}

} // namespace engine::ngui
