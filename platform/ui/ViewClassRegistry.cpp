/*
 * Keeps a table from class name to factory, filled with the platform's views and extended by
 * registerViewClass, from which makeViewOfClass makes a new view by name.
 */
#include "ui/ViewClassRegistry.h"

#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Carousel.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ProgressView.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

#include <map>
#include <mutex>

namespace ui {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, ViewFactory> factories{
        {"View", [] { return std::make_shared<View>(); }},
        {"Label", [] { return std::make_shared<Label>(); }},
        {"Button", [] { return std::make_shared<Button>(); }},
        {"ImageView", [] { return std::make_shared<ImageView>(); }},
        {"TextView", [] { return std::make_shared<TextView>(); }},
        {"TextField", [] { return std::make_shared<TextField>(); }},
        {"SearchBar", [] { return std::make_shared<SearchBar>(); }},
        {"ScrollView", [] { return std::make_shared<ScrollView>(); }},
        {"TableView", [] { return std::make_shared<TableView>(); }},
        {"TableViewCell", [] { return std::make_shared<TableViewCell>(); }},
        {"ProgressView", [] { return std::make_shared<ProgressView>(); }},
        {"ActivityIndicatorView", [] { return std::make_shared<ActivityIndicatorView>(); }},
        {"Carousel", [] { return std::make_shared<Carousel>(); }},
    };
};

// Built on the first call, so a static initialiser in any source file can register, whatever order
// the files start in.
Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

bool registerViewClass(const std::string& name, ViewFactory factory) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // A name registered twice keeps the later factory, even over a platform class.
    r.factories[name] = std::move(factory);
    // Gives UI_REGISTER_VIEW_CLASS a value for its static bool, whose initialisation is what runs
    // the registration.
    return true;
}

std::shared_ptr<View> makeViewOfClass(const std::string& name) {
    auto& r = registry();
    ViewFactory f;
    {
        std::lock_guard lock(r.mutex);
        auto it = r.factories.find(name);
        if (it == r.factories.end())
            return nullptr;
        // Copied so that the call below happens with the lock released: a factory that itself
        // makes a view by name would otherwise block on the mutex.
        f = it->second;
    }
    return f();
}

} // namespace ui
