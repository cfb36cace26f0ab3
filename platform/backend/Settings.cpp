/*
 * Builds a fresh Settings on each call by writing the layers in rising order of precedence, so the
 * last one written wins. The only state kept between calls is the command-line host, which a mutex
 * guards.
 */
#include "backend/Settings.h"

#include "foundation/Bundle.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace backend {

namespace {

std::mutex commandLineMutex;
std::optional<std::string> commandLineHost;

void override(std::string& setting, const char* environmentVariable) {
    const char* value = std::getenv(environmentVariable);
    // A variable set to the empty string counts as unset: with BACKEND_HOST="" the bundle's host
    // stays in place.
    if (value != nullptr && *value != '\0') {
        setting = value;
    }
}

std::string bundleSetting(const char* key) {
    return ns::Bundle::mainBundle().objectForInfoDictionaryKey(key).asString();
}

} // namespace

Settings Settings::currentSettings() {
    Settings settings;
    settings.applicationId = bundleSetting("BackendApplicationId");
    settings.apiKey = bundleSetting("BackendApiKey");
    settings.hostURL = bundleSetting("BackendHost");
    override(settings.applicationId, "BACKEND_APP_ID");
    override(settings.apiKey, "BACKEND_API_KEY");
    override(settings.hostURL, "BACKEND_HOST");
    std::lock_guard<std::mutex> lock(commandLineMutex);
    // Presence decides here, not content: even an empty host given on the command line replaces
    // the others until resetCommandLine.
    if (commandLineHost) {
        settings.hostURL = *commandLineHost;
    }
    return settings;
}

void Settings::setCommandLineHost(const std::string& hostURL) {
    std::lock_guard<std::mutex> lock(commandLineMutex);
    commandLineHost = hostURL;
}

void Settings::resetCommandLine() {
    std::lock_guard<std::mutex> lock(commandLineMutex);
    commandLineHost.reset();
}

} // namespace backend
