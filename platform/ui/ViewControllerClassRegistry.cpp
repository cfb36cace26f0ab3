/*
 * Maps class names to factories that make screens; one mutex guards the table for both registering
 * and making.
 */
#include "ui/ViewControllerClassRegistry.h"

#include <map>
#include <mutex>

namespace ui {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, ViewControllerFactory> factories;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

void registerViewControllerClass(const std::string& name, ViewControllerFactory factory) {
    std::lock_guard<std::mutex> lock(registry().mutex);
    // A repeated name replaces the earlier factory.
    registry().factories[name] = std::move(factory);
}

std::shared_ptr<ViewController> makeViewControllerOfClass(const std::string& name) {
    ViewControllerFactory factory;
    {
        std::lock_guard<std::mutex> lock(registry().mutex);
        auto it = registry().factories.find(name);
        if (it == registry().factories.end())
            return nullptr;
        // Copied so that the factory runs unlocked and may use the registry itself.
        factory = it->second;
    }
    // An empty factory gives null, as an unknown name does.
    return factory ? factory() : nullptr;
}

} // namespace ui
