#pragma once
// A button of a navigation bar: a title (or a system item) with a target and action.

#include "ui/Color.h"
#include "ui/TargetAction.h"
#include "ui/Types.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

class View;

class BarButtonItem {
public:
    BarButtonItem() = default;
    template <class T, class M>
    BarButtonItem(const std::string& title, BarButtonItemStyle style, const std::shared_ptr<T>& target,
                  M action)
        : title_(title), style_(style), action_(target, action) {}
    template <class T, class M>
    BarButtonItem(BarButtonSystemItem item, const std::shared_ptr<T>& target, M action)
        : title_(systemItemTitle(item)), systemItem_(item), action_(target, action) {}
    // A bar button showing a view of its own.
    explicit BarButtonItem(std::shared_ptr<View> customView) : customView_(std::move(customView)) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }
    BarButtonItemStyle style() const { return style_; }
    std::optional<BarButtonSystemItem> systemItem() const { return systemItem_; }
    const std::shared_ptr<View>& customView() const { return customView_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    std::optional<Color> tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> c) { tintColor_ = std::move(c); }
    long tag() const { return tag_; }
    void setTag(long t) { tag_ = t; }
    bool hasAction() const { return bool(action_); }

    // Sends the action to the target, as a tap on the item does.
    void sendAction() { action_.send(this); }
    static std::string systemItemTitle(BarButtonSystemItem item);

private:
    std::string title_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    std::optional<BarButtonSystemItem> systemItem_;
    std::shared_ptr<View> customView_;
    TargetAction<BarButtonItem> action_;
    bool enabled_ = true;
    std::optional<Color> tintColor_;
    long tag_ = 0;
};

} // namespace ui
