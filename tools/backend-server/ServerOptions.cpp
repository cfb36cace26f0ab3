#include "ServerOptions.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace backendserver {

namespace {

void readSettings(ServerOptions& options) {
    const auto path = options.dataDirectory / "settings.json";
    std::ifstream in(path);
    if (!in) {
        throw std::invalid_argument("no application id and API key: give --app-id and --api-key, or put "
                                    "{\"appId\": ..., \"apiKey\": ...} into " +
                                    path.string());
    }
    nlohmann::json settings;
    try {
        settings = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(path.string() + ": " + error.what());
    }
    const auto text = [&](const char* key) {
        if (!settings.is_object() || !settings.contains(key) || !settings[key].is_string() ||
            settings[key].get<std::string>().empty()) {
            throw std::invalid_argument(path.string() + ": no \"" + std::string(key) + "\" text");
        }
        return settings[key].get<std::string>();
    };
    options.appId = text("appId");
    options.apiKey = text("apiKey");
}

} // namespace

const char* ServerOptions::usage() {
    return "usage: backend-server --data DIR [--port N] [--host 127.0.0.1] [--app-id ID --api-key KEY]\n"
           "                      [--control] [--fail-table TABLE]...\n"
           "       backend-server --help\n";
}

ServerOptions ServerOptions::fromCommandLine(const std::vector<std::string>& arguments) {
    ServerOptions options;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return options;
        }
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(argument + " needs a value");
            }
            return arguments[++i];
        };
        if (argument == "--data") {
            options.dataDirectory = value();
        } else if (argument == "--port") {
            const std::string& text = value();
            int port = -1;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
            if (text.empty() || error != std::errc() || end != text.data() + text.size() || port < 0 ||
                port > 65535) {
                throw std::invalid_argument("--port needs a number from 0 to 65535");
            }
            options.port = port;
        } else if (argument == "--host") {
            options.host = value();
        } else if (argument == "--app-id") {
            options.appId = value();
        } else if (argument == "--api-key") {
            options.apiKey = value();
        } else if (argument == "--control") {
            options.control = true;
        } else if (argument == "--fail-table") {
            options.failTables.push_back(value());
        } else {
            throw std::invalid_argument("unknown argument " + argument);
        }
    }
    if (options.dataDirectory.empty()) {
        throw std::invalid_argument("--data DIR is required");
    }
    std::error_code error;
    if (!std::filesystem::is_directory(options.dataDirectory, error)) {
        throw std::invalid_argument("--data: " + options.dataDirectory.string() + " is not a folder");
    }
    if (options.appId.empty() != options.apiKey.empty()) {
        throw std::invalid_argument("--app-id and --api-key go together");
    }
    if (options.appId.empty()) {
        readSettings(options);
    }
    return options;
}

} // namespace backendserver
