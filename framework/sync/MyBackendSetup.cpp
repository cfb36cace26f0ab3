/*
 * Connects the application to its backend: one settings snapshot supplies the shared client's
 * credentials and host before the adapter whose syncs go through that client is installed.
 */
#include "MyBackendSetup.h"

#include "MyNetworkAdapterBackendLess.h"
#include "MyNetworkManager.h"

#include "backend/Client.h"
#include "backend/Settings.h"

void MyBackendSetup::setUpBackendClientAndNetworkAdapter() {
    backend::Settings settings = backend::Settings::currentSettings();
    backend::Client& client = backend::Client::sharedInstance();
    client.initAppIdAPIKey(settings.applicationId, settings.apiKey);
    client.setHostURL(settings.hostURL);
    MyNetworkManager::instance()->setNetworkAdapter(std::make_shared<MyNetworkAdapterBackendLess>());
}
