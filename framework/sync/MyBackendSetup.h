#pragma once

// The launch steps of the application delegate that reach the backend.
class MyBackendSetup {
public:
    // The backend client's shared instance is initialised with the
    // application's identifier and API key, then given the service's host
    // address (backend::Settings: the bundle's Info.json, the environment,
    // the command line); then the shared network manager gets a new
    // MyNetworkAdapterBackendLess. Nothing is synchronised yet.
    static void setUpBackendClientAndNetworkAdapter();
};
