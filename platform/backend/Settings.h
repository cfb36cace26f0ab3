#pragma once

#include <string>

namespace backend {

// Where the application's backend is and who it is there: application
// identifier, API key and host address. Read from the main bundle's
// Info.json ("BackendApplicationId", "BackendApiKey", "BackendHost"); the
// environment (BACKEND_APP_ID, BACKEND_API_KEY, BACKEND_HOST) overrides those,
// and "--backend URL" on the command line overrides the host.
class Settings {
public:
    std::string applicationId;
    std::string apiKey;
    std::string hostURL;

    static Settings currentSettings();

    // Takes "--backend URL" out of the arguments and remembers the address.
    static void parseCommandLine(int& argc, char** argv);
    // Forgets the address taken from the command line (tests).
    static void resetCommandLine();
};

} // namespace backend
