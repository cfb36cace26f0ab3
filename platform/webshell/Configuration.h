#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace webshell {

// One plug-in the configuration names; start-up plug-ins are created when the
// shell's view loads.
struct PluginEntry {
    std::string className;
    bool startup = false;
};

// The shell's configuration file (docs/webshell.md):
//   <webshell>
//     <start-page src="index.html"/>
//     <plugin class="DisableStatusbar" startup="true"/>
//   </webshell>
class Configuration {
public:
    // The configuration in the file, or nothing with the reason in error.
    static std::optional<Configuration> configurationWithContentsOfFile(const std::filesystem::path& path,
                                                                        std::string& error);

    // The start page, relative to the bundle's www/ folder.
    const std::string& startPage() const;
    // Every plug-in entry, in the file's order.
    const std::vector<PluginEntry>& plugins() const;

private:
    std::string _startPage;
    std::vector<PluginEntry> _plugins;
};

} // namespace webshell
