/*
 * Turns a system item into its fixed title. The system-item constructor stores the result, so a
 * later setTitle changes the text while systemItem() stays the same.
 */
#include "ui/BarButtonItem.h"

namespace ui {

std::string BarButtonItem::systemItemTitle(BarButtonSystemItem item) {
    switch (item) {
    case BarButtonSystemItem::Done:
        return "Done";
    case BarButtonSystemItem::Cancel:
        return "Cancel";
    case BarButtonSystemItem::Edit:
        return "Edit";
    case BarButtonSystemItem::Save:
        return "Save";
    case BarButtonSystemItem::Add:
        return "+";
    case BarButtonSystemItem::Bookmarks:
        return "Bookmarks";
    case BarButtonSystemItem::Search:
        return "Search";
    case BarButtonSystemItem::Refresh:
        return "Refresh";
    case BarButtonSystemItem::Action:
        return "Share";
    }
    // Reached only by a value that matches no case above.
    return "";
}

} // namespace ui
