/*
 * Turns the command line into a ServerOptions, then checks that a data folder was named and
 * exists, and that the credentials come as a pair. Parsing writes most values straight into the
 * options, so what they held before is the default for what is not given. When neither credential
 * was given, readSettings fills in both from the data folder, which is why the folder is checked
 * first. A returned status means stop with it; an empty optional means the options are ready to
 * use.
 */
#include "ServerOptions.h"

#include "cli/CommandLine.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace backendserver {

namespace {

// Needs dataDirectory to be set already. The faults it finds leave as std::invalid_argument, the
// type fromCommandLine catches and turns into a refusal.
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
    // The order of the tests matters: contains comes before operator[], which would insert a null
    // for a missing key. An empty text counts as missing.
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

std::optional<int> ServerOptions::fromCommandLine(int argc, const char* const* argv, ServerOptions& options) {
    cli::CommandLine line(
        "backend-server --data DIR [--port N] [--host 127.0.0.1] [--app-id ID --api-key KEY]\n"
        "                      [--control] [--fail-table TABLE]...",
        "Serves the tables and files of DIR as the application's backend "
        "(docs/backend-protocol.md); prints \"listening on URL\" when it is ready and stops "
        "on SIGINT or SIGTERM.");
    auto& app = line.app();
    std::string data;
    app.add_option("--data", data,
                   "the sample data: one BK_<TABLE>.json per table, files/, settings.json (required)")
        ->type_name("DIR");
    app.add_option("--port", options.port, "the port, 0 for a free one")
        ->type_name("N")
        ->check(CLI::Range(0, 65535).description(""));
    app.add_option("--host", options.host, "the address to listen on")->type_name("ADDRESS");
    app.add_option("--app-id", options.appId, "the application id (default: DIR/settings.json's appId)")
        ->type_name("ID");
    app.add_option("--api-key", options.apiKey, "the API key (default: DIR/settings.json's apiKey)")
        ->type_name("KEY");
    app.add_flag("--control", options.control, "serve the /control endpoints the tests drive");
    // One value per use: --fail-table A --fail-table B gives two entries, and a bare word after A
    // is not taken as another table.
    app.add_option("--fail-table", options.failTables, "answer 500 to every request of that table")
        ->type_name("TABLE")
        ->allow_extra_args(false)
        ->default_str("");
    line.exitStatus(0, "stopped by SIGINT or SIGTERM");
    line.exitStatus(1, "the data cannot be read, the port cannot be taken, or serving stopped");
    line.exitStatus(2, "a wrong command line");
    if (auto status = line.parse(argc, argv))
        return status;
    if (data.empty())
        return line.refuse("--data DIR is required");
    options.dataDirectory = data;
    // With an error code the test answers false for a missing path instead of throwing, so it ends
    // in the refusal.
    std::error_code error;
    if (!std::filesystem::is_directory(options.dataDirectory, error))
        return line.refuse("--data: " + options.dataDirectory.string() + " is not a folder");
    // True when exactly one of the two is empty, such as an id without a key.
    if (options.appId.empty() != options.apiKey.empty())
        return line.refuse("--app-id and --api-key go together");
    if (options.appId.empty()) {
        try {
            readSettings(options);
        } catch (const std::invalid_argument& refused) {
            return line.refuse(refused.what());
        }
    }
    return std::nullopt;
}

} // namespace backendserver
