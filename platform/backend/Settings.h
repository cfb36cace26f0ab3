#pragma once

#include <string>

namespace backend {

// Where the application's backend is and who it is there: application
// identifier, API key and host address. Read from the main bundle's
// Info.json ("BackendApplicationId", "BackendApiKey", "BackendHost"); the
// environment (BACKEND_APP_ID, BACKEND_API_KEY, BACKEND_HOST) overrides those,
// and the program's "--backend URL" overrides the host.
class Settings {
public:
    std::string applicationId;
    std::string apiKey;
    std::string hostURL;

    static Settings currentSettings();

    // The host address given on the program's command line, above the others.
    static void setCommandLineHost(const std::string& hostURL);
    // Forgets the address of the command line (tests).
    static void resetCommandLine();
};

} // namespace backend
