#pragma once

#include <functional>
#include <httplib.h>

namespace backendserver {

class PushRegistry;

using RouteHandler = std::function<void(const httplib::Request&, httplib::Response&)>;
// Wraps a handler with the credentials check and the fault answers.
using RouteGuard = std::function<RouteHandler(const RouteHandler&)>;

// The messaging routes: device registration, channel subscription and its
// cancellation under /api/messaging/, and with control the view of what is
// registered, GET /control/registrations.
void addPushRoutes(httplib::Server& http, PushRegistry& registry, const RouteGuard& guarded, bool control);

} // namespace backendserver
