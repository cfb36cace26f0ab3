#pragma once

#include "webshell/Geometry.h"

namespace webshell {

// How the scroll view adds the safe area (status bar and the like) to its
// content inset. The values are the platform's.
enum class ScrollViewContentInsetAdjustmentBehavior {
    Automatic = 0,
    ScrollableAxes = 1,
    Never = 2,
    Always = 3,
};

// The scroll view that carries the web view's page. Defaults are the
// platform's: scrolling on, automatic content-inset adjustment.
class ScrollView {
public:
    explicit ScrollView(Size boundsSize);

    bool isScrollEnabled() const;
    void setScrollEnabled(bool scrollEnabled);

    ScrollViewContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior() const;
    void setContentInsetAdjustmentBehavior(ScrollViewContentInsetAdjustmentBehavior behavior);

    Size boundsSize() const;
    Size contentSize() const;
    void setContentSize(Size contentSize);
    Point contentOffset() const;

    // The insets the system reserves (the status bar); set by the shell.
    EdgeInsets safeAreaInsets() const;
    void setSafeAreaInsets(EdgeInsets insets);
    // The safe area, unless the adjustment behaviour is Never.
    EdgeInsets adjustedContentInset() const;

    // A drag by the user: moves the content by the translation, within the
    // scrollable range; does nothing while scrolling is off.
    void panBy(Point translation);

private:
    Size _boundsSize;
    Size _contentSize;
    Point _contentOffset;
    EdgeInsets _safeAreaInsets;
    bool _scrollEnabled = true;
    ScrollViewContentInsetAdjustmentBehavior _contentInsetAdjustmentBehavior =
        ScrollViewContentInsetAdjustmentBehavior::Automatic;
};

} // namespace webshell
