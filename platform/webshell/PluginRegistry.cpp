/*
 * Registering a name again replaces its factory; createPlugin runs the stored factory on every
 * call and keeps no plug-in itself.
 */
#include "webshell/PluginRegistry.h"

#include "webshell/Plugin.h"

namespace webshell {

void PluginRegistry::registerClass(const std::string& className, Factory factory) {
    _factories[className] = std::move(factory);
}

std::shared_ptr<Plugin> PluginRegistry::createPlugin(const std::string& className) const {
    auto found = _factories.find(className);
    return found == _factories.end() ? nullptr : found->second();
}

} // namespace webshell
