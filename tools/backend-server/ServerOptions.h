#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace backendserver {

// The command line of backend-server:
//   backend-server --data DIR [--port N] [--host 127.0.0.1]
//                  [--app-id ID --api-key KEY] [--control] [--fail-table T]...
// Without --app-id and --api-key the credentials come from DIR/settings.json
// ({"appId": "...", "apiKey": "..."}).
struct ServerOptions {
    std::filesystem::path dataDirectory;
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string appId;
    std::string apiKey;
    bool control = false;
    std::vector<std::string> failTables;

    // Reads the program's command line into options. Answers the status to
    // exit with when the program is not to go on: 0 after --help or
    // --version (printed), 2 after a wrong argument (named in one line on
    // standard error).
    static std::optional<int> fromCommandLine(int argc, const char* const* argv, ServerOptions& options);
};

} // namespace backendserver
