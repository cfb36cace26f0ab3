#pragma once
// The application's window: root controller, presented screens and alerts on top, the
// first responder, the layout pass, and the delivery of touches.

#include "ui/View.h"

#include <memory>
#include <vector>

namespace ui {

class ViewController;

class Window : public View {
public:
    explicit Window(const Rect& frame);
    ~Window() override;

    static std::shared_ptr<Window> keyWindow();
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    void setRootViewController(const std::shared_ptr<ViewController>& vc);
    Window* window() const override { return const_cast<Window*>(this); }

    // Screens presented modally and alerts are views of the window above the root's.
    void addPresentedView(const std::shared_ptr<View>& view);
    void insertViewBelowPresented(const std::shared_ptr<View>& view, const std::shared_ptr<View>& presented);
    void addAlertView(const std::shared_ptr<View>& view);
    // The alert or sheet on top, if one is shown.
    std::shared_ptr<View> topAlertView() const;

    std::shared_ptr<View> firstResponder() const { return firstResponder_.lock(); }
    // Makes the view the first responder (none: nothing is), asking the current one to resign.
    bool makeFirstResponder(const std::shared_ptr<View>& view);

    // Lays out the key window once the run loop is free (coalesced).
    static void scheduleLayoutPass();
    // For tests: forgets a pass scheduled on a main loop that then dropped it, as in a new process.
    static void resetScheduledLayoutPass();

    // Touch delivery as a finger does it, in window coordinates.
    void touchDown(Point p);
    void touchMove(Point p);
    void touchUp(Point p);
    void tapAt(Point p);
    bool isTouching() const;
    // Several fingers at once, each call with every finger's point in the same order. One
    // finger is touchDown/Move/Up. The touches go together to the view under the first
    // finger and its recognisers (a two-finger tap); only single fingers scroll. Two fingers
    // over a scroll view that zooms (its delegate names a view for zooming) pinch it once
    // their distance changes: each move zooms by that change around their midpoint.
    void touchesDown(const std::vector<Point>& points);
    void touchesMove(const std::vector<Point>& points);
    void touchesUp(const std::vector<Point>& points);
    void tapWithTouchesAt(const std::vector<Point>& points);

    // Turns the device: the visible screens are told before, during and after; between landscape
    // and portrait the window and the screen swap width and height.
    void rotateToInterfaceOrientation(long orientation, double duration = 0.3);

private:
    struct TouchState;
    std::shared_ptr<ViewController> root_;
    std::weak_ptr<View> firstResponder_;
    bool switchingResponder_ = false;
    std::unique_ptr<TouchState> touch_;
    // The last tap, to count taps in a row.
    struct LastTap {
        double time = -1e9;
        Point point;
        size_t touches = 0;
        unsigned count = 0;
    } lastTap_;
};

} // namespace ui
