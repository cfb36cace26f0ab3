#pragma once
// The window's current screen as text: one visible element per line, in screen order
// (top to bottom, left to right), then the alert or sheet on top:
//
//   title "KV - MIRADUNE"
//   bar-button "INIZIA CONFRONTO"
//   label "Benvenuto"
//   button "Disegna" @startDrawButton
//   field @password "" (placeholder "Password", focused)
//   row "Velotrin - 10 mg" (>)
//   alert "Errore"
//   alert-button "Ok"

#include "ui/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class View;
class Window;

struct DescribedElement {
    std::string kind;
    std::string text;
    std::string detail;
    std::string outlet;
    Rect frame; // in window coordinates
    std::weak_ptr<View> view;
    bool onAlert = false;
};

class ScreenDescription {
public:
    static std::vector<DescribedElement> elements(Window& window);
    static std::string line(const DescribedElement& element);
    static std::string describe(Window& window);
};

} // namespace ui
