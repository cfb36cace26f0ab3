/*
 * Paints a view tree into a bitmap by walking it from back to front. The public calls lay the tree
 * out, create a context of the target's size and hand it to drawTree, which recurses through the
 * subviews; the window version adds the keyboard last, over everything else. drawTree expects the
 * context in the parent's coordinates and restores it before returning, so siblings don't affect
 * one another.
 */
#include "ui/ScreenRenderer.h"

#include "ui/GraphicsContext.h"
#include "ui/Keyboard.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace ui {

namespace {

void drawTree(GraphicsContext& ctx, View& view) {
    double alpha = view.presentationAlpha();
    if (view.isHidden() || alpha < 0.01)
        return;
    Rect frame = view.presentationFrame();
    Rect local(Point{}, frame.size);
    Point offset = view.bounds().origin;
    double radius = view.layer()->cornerRadius();
    bool clip = view.clipsToBounds() || view.layer()->masksToBounds();

    ctx.saveState();
    ctx.translate(frame.minX(), frame.minY());
    if (!view.transform().isIdentity()) {
        // The transform applies about the view's centre.
        ctx.translate(local.midX(), local.midY());
        ctx.concat(view.transform());
        ctx.translate(-local.midX(), -local.midY());
    }
    // A translucent view is drawn with its subviews into a layer that is then blended once;
    // blending them separately would let overlapping parts show through each other.
    bool group = alpha < 0.999;
    if (group)
        ctx.beginTransparencyLayer();
    if (view.backgroundColor().alpha() > 0)
        ctx.fillRect(local, view.backgroundColor(), radius);
    for (auto& sub : view.layer()->sublayers())
        sub->drawInContext(ctx);
    // The clip comes after the background and sublayers, so it limits the view's own drawing, its
    // subviews and the border but not those two.
    if (clip)
        ctx.clipToRect(local, radius);
    // The bounds origin is the scroll offset: with an origin of y 100, content at y 120 appears 20
    // below the view's top. The shift is undone before the border, which doesn't scroll.
    ctx.translate(-offset.x, -offset.y);
    GraphicsPushContext(&ctx);
    view.drawRect(view.bounds());
    GraphicsPopContext();
    for (auto& sub : std::vector(view.subviews()))
        drawTree(ctx, *sub);
    ctx.translate(offset.x, offset.y);
    if (view.layer()->borderWidth() > 0)
        ctx.strokeRect(local, view.layer()->borderColor(), view.layer()->borderWidth(), radius);
    if (group)
        ctx.endTransparencyLayer(alpha);
    ctx.restoreState();
}

void drawKeyboard(GraphicsContext& ctx, const Rect& frame) {
    ctx.fillRect(frame, Color::colorWithWhiteAlpha(0.82, 1));
    const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    double keyW = (frame.width() - 6) / 10;
    for (int r = 0; r < 3; ++r) {
        std::string keys = rows[r];
        // Shorter rows are centred: on a frame 375 wide a key takes 36.9, so the row of 9 starts
        // half a key in, at 21.45, and the row of 7 at 58.35.
        double x = frame.minX() + 3 + (10 - double(keys.size())) * keyW / 2;
        double y = frame.minY() + 10 + r * 54;
        for (char k : keys) {
            Rect key(x + 3, y, keyW - 6, 42);
            ctx.fillRect(key, Color::whiteColor(), 5);
            ctx.drawText(std::string(1, k), key, Font::systemFontOfSize(20), Color::blackColor(),
                         TextAlignment::Center, 1);
            x += keyW;
        }
    }
}

} // namespace

std::shared_ptr<Image> ScreenRenderer::renderView(View& view) {
    view.layoutIfNeeded();
    GraphicsContext ctx(view.bounds().size);
    Rect f = view.presentationFrame();
    // Cancels the move to the view's own frame that drawTree makes, so the view lands at the
    // image's top left corner wherever it sits in its parent.
    ctx.translate(-f.minX(), -f.minY());
    drawTree(ctx, view);
    return ctx.makeImage();
}

std::shared_ptr<Image> ScreenRenderer::renderWindow(Window& window) {
    window.layoutIfNeeded();
    GraphicsContext ctx(window.bounds().size);
    ctx.fillRect(window.bounds(), Color::blackColor());
    drawTree(ctx, window);
    if (Keyboard::isVisible())
        drawKeyboard(ctx, window.convertRectFromView(Keyboard::frame(), nullptr));
    return ctx.makeImage();
}

bool ScreenRenderer::writePNG(Window& window, const std::string& path) {
    auto image = renderWindow(window);
    return image && ImagePNGRepresentation(*image).writeToFileAtomically(path, true);
}

} // namespace ui
