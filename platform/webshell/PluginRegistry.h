#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace webshell {

class Plugin;

// The plug-in classes a program offers, by the class name the configuration
// file uses.
class PluginRegistry {
public:
    using Factory = std::function<std::shared_ptr<Plugin>()>;

    void registerClass(const std::string& className, Factory factory);
    template <class T> void registerClass(const std::string& className) {
        registerClass(className, [] { return std::make_shared<T>(); });
    }

    // A new plug-in of the class, or an empty pointer for an unknown class.
    std::shared_ptr<Plugin> createPlugin(const std::string& className) const;

private:
    std::map<std::string, Factory> _factories;
};

} // namespace webshell
