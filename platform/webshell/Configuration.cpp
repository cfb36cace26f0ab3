/*
 * Reads the shell's XML configuration strictly: the first problem found ends the reading with a
 * message that names the file. Values are collected in a local object that is returned only when
 * the whole file has passed, so a caller never sees a half-filled configuration. On success the
 * error string is left untouched.
 */
#include "webshell/Configuration.h"

#include <pugixml.hpp>

#include <cstring>

namespace webshell {

namespace {

// The result tells whether the value is valid, and the flag itself comes back through startup. A
// missing attribute is valid and means false; "false" gives false with success, while "yes" or
// "TRUE" is refused.
bool parseStartup(const pugi::xml_attribute& attribute, bool& startup) {
    if (!attribute) {
        startup = false;
        return true;
    }
    std::string value = attribute.value();
    startup = value == "true";
    return startup || value == "false";
}

} // namespace

std::optional<Configuration> Configuration::configurationWithContentsOfFile(const std::filesystem::path& path,
                                                                            std::string& error) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        error =
            parsed.status == pugi::status_file_not_found
                ? "cannot read " + path.string()
                : path.string() + ": " + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "webshell") != 0) {
        error = path.string() + ": the root element is not <webshell>";
        return std::nullopt;
    }

    Configuration configuration;
    bool haveStartPage = false;
    for (pugi::xml_node node : root.children()) {
        // Text between the elements is passed over, not reported as unknown.
        if (node.type() != pugi::node_element) {
            continue;
        }
        std::string name = node.name();
        if (name == "start-page") {
            if (haveStartPage) {
                error = path.string() + ": more than one <start-page>";
                return std::nullopt;
            }
            // pugixml gives an empty string for a missing attribute, so a missing and an empty src
            // are caught by the same check.
            configuration._startPage = node.attribute("src").value();
            if (configuration._startPage.empty()) {
                error = path.string() + ": <start-page> without src";
                return std::nullopt;
            }
            haveStartPage = true;
        } else if (name == "plugin") {
            PluginEntry entry{node.attribute("class").value()};
            if (entry.className.empty()) {
                error = path.string() + ": <plugin> without class";
                return std::nullopt;
            }
            if (!parseStartup(node.attribute("startup"), entry.startup)) {
                error = path.string() + ": <plugin class=\"" + entry.className +
                        "\"> has a startup value other than true or false";
                return std::nullopt;
            }
            // Entries keep the file's order, and a class named twice is kept twice.
            configuration._plugins.push_back(std::move(entry));
        } else {
            error = path.string() + ": unknown element <" + name + ">";
            return std::nullopt;
        }
    }
    // Can be checked only after the loop, since the start page may stand anywhere among the
    // plug-ins.
    if (!haveStartPage) {
        error = path.string() + ": no <start-page>";
        return std::nullopt;
    }
    return configuration;
}

const std::string& Configuration::startPage() const {
    return _startPage;
}

const std::vector<PluginEntry>& Configuration::plugins() const {
    return _plugins;
}

} // namespace webshell
