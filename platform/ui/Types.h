#pragma once
// Small enumerations of the interface layer, under the platform's names.

#include <cstdint>

namespace ui {

// How a drawing is composed onto what is already there.
enum class BlendMode { Normal, Multiply, Copy, Clear };

enum class LineCap { Butt, Round, Square };

enum class InterpolationQuality { Default, None, Low, Medium, High };

enum class TextAlignment { Left, Center, Right };

// How an image view fits its image into its bounds.
enum class ViewContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center, Top, Bottom, Left, Right };

enum class ControlState : unsigned { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };

// Control events a target can be added for (a bit set).
enum ControlEvents : unsigned {
    ControlEventTouchDown = 1u << 0,
    ControlEventTouchUpInside = 1u << 6,
    ControlEventValueChanged = 1u << 12,
    ControlEventEditingChanged = 1u << 17,
    ControlEventAllEvents = 0xFFFFFFFFu,
};

enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    EmailAddress,
    DecimalPad
};

enum class BarButtonItemStyle { Plain, Bordered, Done };

enum class BarButtonSystemItem { Done, Cancel, Edit, Save, Add, Bookmarks, Search, Refresh, Action };

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };

enum class TableViewCellAccessoryType {
    None,
    DisclosureIndicator,
    DetailDisclosureButton,
    Checkmark,
    DetailButton
};

enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

enum class ProgressHUDMode { Indeterminate, Determinate, Text };

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

} // namespace ui
