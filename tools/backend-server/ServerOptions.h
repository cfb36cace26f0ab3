#pragma once

#include <filesystem>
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
    // --help (or -h) was given: nothing else is read or checked.
    bool help = false;

    // Throws std::invalid_argument with a message for the user.
    static ServerOptions fromCommandLine(const std::vector<std::string>& arguments);
    static const char* usage();
};

} // namespace backendserver
