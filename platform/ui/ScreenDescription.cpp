/*
 * Turns the window's view tree into a list of elements and that list into text. elements lays the
 * window out, lets Collector walk the tree with the visible area and two inherited flags, then
 * sorts the screen's elements and appends those of alerts. ScriptRunner finds its tap targets and
 * checks its expectations in the same list, so a change to what is listed, or to its order,
 * changes how scripts behave.
 */
#include "ui/ScreenDescription.h"

#include "ui/AlertPanel.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

struct Collector {
    Window& window;
    std::vector<DescribedElement> screen;
    std::vector<DescribedElement> alerts;

    void visit(View& v, const Rect& clip, bool covered, bool onAlert) {
        if (v.isHidden() || v.alpha() < 0.01)
            return;
        Rect frame = v.convertRectToView(v.bounds(), &window);
        // A view of zero size is still visited if its origin is visible, because subviews may be
        // drawn outside its bounds.
        if (!clip.intersects(frame) && !(frame.isEmpty() && clip.containsPoint(frame.origin)))
            return;
        onAlert = onAlert || dynamic_cast<AlertPanel*>(&v);
        ScreenElement e;
        if (v.screenElement(e)) {
            bool textOnly = e.kind == "label" || e.kind == "title" || e.kind == "text" || e.kind == "section";
            if (!(covered && textOnly)) {
                // The frame is cut to the visible part, so its middle can be tapped: a button from
                // y 640 to 700 in a window 667 high gets 640 to 667, with its middle at 653.5
                // instead of 670.
                DescribedElement d{e.kind,
                                   e.text,
                                   e.detail,
                                   v.outletName(),
                                   frame.intersection(clip),
                                   std::static_pointer_cast<View>(v.weak_from_this().lock()),
                                   onAlert};
                if (d.frame.isEmpty())
                    d.frame = frame;
                (onAlert ? alerts : screen).push_back(std::move(d));
            }
        }
        // Updated after the view's own element is taken, so a covering view is still listed while
        // plain text below it is left out.
        covered = covered || v.screenElementCoversSubviews();
        Rect inner = clip;
        if (v.clipsToBounds() || v.layer()->masksToBounds())
            inner = clip.intersection(frame);
        if (inner.isEmpty())
            return;
        for (auto& s : std::vector(v.subviews()))
            visit(*s, inner, covered, onAlert);
    }
};

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else
            out += c;
    }
    return out + "\"";
}

} // namespace

std::vector<DescribedElement> ScreenDescription::elements(Window& window) {
    window.layoutIfNeeded();
    Collector c{window, {}, {}};
    c.visit(window, window.bounds(), false, false);
    // Tops are rounded to whole points so that items of one bar or line sort by x despite small
    // offsets: 20.2 and 19.8 both count as 20. The stable sort keeps tree order for ties.
    std::stable_sort(c.screen.begin(), c.screen.end(),
                     [](const DescribedElement& a, const DescribedElement& b) {
                         double ay = std::round(a.frame.minY()), by = std::round(b.frame.minY());
                         if (ay != by)
                             return ay < by;
                         return a.frame.minX() < b.frame.minX();
                     });
    auto out = std::move(c.screen);
    out.insert(out.end(), c.alerts.begin(), c.alerts.end());
    return out;
}

std::string ScreenDescription::line(const DescribedElement& e) {
    std::string s = e.kind;
    // Input fields show their quotes even when empty, so an empty field can be told from an
    // element that has no text.
    if (!e.text.empty() || e.kind == "field" || e.kind == "search")
        s += " " + quoted(e.text);
    if (!e.outlet.empty())
        s += " @" + e.outlet;
    if (!e.detail.empty())
        s += " (" + e.detail + ")";
    return s;
}

std::string ScreenDescription::describe(Window& window) {
    std::string out;
    for (auto& e : elements(window))
        out += line(e) + "\n";
    return out;
}

} // namespace ui
