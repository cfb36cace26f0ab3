#pragma once
// The bar at the top of a navigation controller: the top screen's title (or title view),
// its bar buttons, and a back button to the screen below.

#include "ui/Button.h"
#include "ui/NavigationItem.h"
#include "ui/TextAttributes.h"
#include "ui/View.h"

#include <functional>

namespace ui {

class NavigationBar : public View {
public:
    static constexpr double height = 44;
    static constexpr double statusBarHeight = 20;

    NavigationBar();
    // The appearance proxy: its settings apply to every bar that does not set its own.
    static NavigationBar& appearance();

    std::optional<Color> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> c) { barTintColor_ = std::move(c); }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool t) { translucent_ = t; }
    std::optional<TextAttributes> titleTextAttributes() const { return titleTextAttributes_; }
    void setTitleTextAttributes(std::optional<TextAttributes> a) { titleTextAttributes_ = std::move(a); }

    // What the bar shows: the top item, the title of the back button (none on the root
    // screen) and what a tap on it does.
    void setContent(std::shared_ptr<NavigationItem> top, std::optional<std::string> backTitle,
                    std::function<void()> back);
    const std::shared_ptr<NavigationItem>& topItem() const { return top_; }

    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;

private:
    std::shared_ptr<Button> buttonFor(const std::shared_ptr<BarButtonItem>& item, bool left);
    Color effectiveBarTint() const;
    TextAttributes effectiveTitleAttributes() const;

    std::optional<Color> barTintColor_;
    bool translucent_ = true;
    std::optional<TextAttributes> titleTextAttributes_;
    std::shared_ptr<NavigationItem> top_;
    std::optional<std::string> backTitle_;
    std::function<void()> back_;
    std::shared_ptr<View> titleContainer_;
    std::shared_ptr<Button> leftButton_, rightButton_, backButton_;
    std::weak_ptr<BarButtonItem> leftItem_, rightItem_;
};

} // namespace ui
