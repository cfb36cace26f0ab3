#pragma once
// A rectangle of the screen: geometry, look, subviews, touches, gestures and animations.

#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/Layer.h"
#include "ui/Responder.h"
#include "ui/Touch.h"
#include "ui/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class GestureRecognizer;
class LayoutBindings;
class ViewController;
class Window;

// What a person sees of one view: its kind ("label", "button"...) and its text.
struct ScreenElement {
    std::string kind;
    std::string text;
    std::string detail;
};

class View : public Responder {
public:
    View();
    explicit View(const Rect& frame);
    ~View() override;

    // Geometry. The frame is in the superview's coordinates; the bounds' origin is the
    // offset of the content (scroll views); the centre follows the frame.
    Rect frame() const { return frame_; }
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return Rect(boundsOrigin_, frame_.size); }
    void setBounds(const Rect& bounds);
    Point center() const { return Point{frame_.midX(), frame_.midY()}; }
    void setCenter(Point c);
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& t) { transform_ = t; }

    // Look.
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& c) { backgroundColor_ = c; }
    // The tint: this view's own, else the superview's, else the system blue.
    Color tintColor() const;
    void setTintColor(std::optional<Color> c) { tintColor_ = std::move(c); }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool c) { clipsToBounds_ = c; }
    ViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(ViewContentMode m) { contentMode_ = m; }
    const std::shared_ptr<Layer>& layer() const { return layer_; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool e) { userInteractionEnabled_ = e; }
    long tag() const { return tag_; }
    void setTag(long t) { tag_ = t; }

    // The tree.
    std::shared_ptr<View> superview() const;
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubviewAtIndex(const std::shared_ptr<View>& view, size_t index);
    void removeFromSuperview();
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    bool isDescendantOfView(const View* view) const;
    std::shared_ptr<View> viewWithTag(long tag);
    virtual Window* window() const;

    // Coordinates between views of one tree (the other view's window coordinates when null).
    Point convertPointToView(Point p, const View* view) const;
    Point convertPointFromView(Point p, const View* view) const;
    Rect convertRectToView(const Rect& r, const View* view) const;
    Rect convertRectFromView(const Rect& r, const View* view) const;

    // Touches land on the deepest visible, interactive view under the point.
    virtual std::shared_ptr<View> hitTestWithEvent(Point p, Event* event);
    virtual bool pointInsideWithEvent(Point p, Event* event) const;

    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    // Layout: a view marked as needing layout runs layoutSubviews at the next layout pass.
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}

    // Drawing of the view's own content into the current context, in bounds coordinates.
    virtual void drawRect(const Rect& rect);
    // What a person reads of this view; false for views that show no text of their own.
    virtual bool screenElement(ScreenElement& element) const;
    // True when screenElement already tells what the subviews show (table rows).
    virtual bool screenElementCoversSubviews() const { return false; }

    // Responder chain: the controller whose root view this is, else the superview.
    std::shared_ptr<Responder> nextResponder() const override;
    // First responder of the view's window (a view out of any window cannot become it).
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override;
    std::shared_ptr<ViewController> viewController() const { return viewController_.lock(); }
    void setViewController(const std::shared_ptr<ViewController>& vc) { viewController_ = vc; }

    // The outlet name a layout file gave this view ("" when none).
    const std::string& outletName() const { return outletName_; }
    void setOutletName(std::string name) { outletName_ = std::move(name); }
    // Outlets and actions of a custom view class (table cells), for layout files.
    virtual const LayoutBindings* layoutBindings() const { return nullptr; }
    // Called once a layout file has made this view and bound its outlets.
    virtual void awakeFromNib() {}

    // Animations of alpha and frame over clock time, with completion on the main run loop.
    static void animateWithDurationAnimations(double duration, const std::function<void()>& animations);
    static void animateWithDurationAnimationsCompletion(double duration,
                                                        const std::function<void()>& animations,
                                                        std::function<void(bool finished)> completion);
    static void beginAnimationsContext(const std::string& animationID, void* context);
    static void setAnimationDuration(double duration);
    static void commitAnimations();
    // Values as drawn now (mid-animation), and the clock time the last running animation ends.
    double presentationAlpha() const;
    Rect presentationFrame() const;
    static double animationsEndTime();
    // For tests, on the main thread: forgets the animations begun or running (their completions never
    // run), as in a new process.
    static void resetAnimations();

private:
    friend class ViewAnimationTransaction;
    struct PropertyAnimation;
    void setSuperviewInternal(View* parent);
    void moveToWindow();
    void detachFromSuperview();
    void resignFirstResponderLeavingWindow(Window& window);
    void recordAnimation(const std::string& key, double fromAlpha, double toAlpha, const Rect& fromFrame,
                         const Rect& toFrame);

    Rect frame_;
    Point boundsOrigin_;
    AffineTransform transform_;
    bool hidden_ = false;
    double alpha_ = 1;
    Color backgroundColor_ = Color::clearColor();
    std::optional<Color> tintColor_;
    bool clipsToBounds_ = false;
    ViewContentMode contentMode_ = ViewContentMode::ScaleToFill;
    std::shared_ptr<Layer> layer_;
    bool userInteractionEnabled_ = true;
    long tag_ = 0;
    bool needsLayout_ = true;
    bool inLayout_ = false;
    View* superviewRaw_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    std::weak_ptr<ViewController> viewController_;
    std::string outletName_;
    std::vector<std::shared_ptr<PropertyAnimation>> animations_;
};

} // namespace ui
