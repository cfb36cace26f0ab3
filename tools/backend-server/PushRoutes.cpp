/*
 * Registers the push messaging endpoints on an HTTP server. Each handler passes through the guard
 * supplied by the caller, takes its input from the path and from one text field of a JSON body,
 * calls the shared registry and answers 200 with JSON. A Fault thrown while the body is read
 * leaves the handler before the registry is touched. The handlers hold the registry by reference,
 * so it must outlive them.
 */
#include "PushRoutes.h"

#include "Fault.h"
#include "JsonText.h"
#include "PushRegistry.h"

#include <nlohmann/json.hpp>

namespace backendserver {

namespace {

// How deep a body may nest (the bodies here nest one level).
constexpr int kMaxBodyDepth = 64;

// The text under the key of a JSON object body; Fault 400 otherwise.
std::string bodyText(const httplib::Request& req, const std::string& key) {
    // Checked on the raw text, before a document is built from it.
    if (!JsonText::nestsWithin(req.body, kMaxBodyDepth)) {
        throw Fault(400, "bad body: arrays and objects nested deeper than " + std::to_string(kMaxBodyDepth) +
                             " levels");
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the 400 below.
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    // The object test comes first, and contains() before [], which would insert a null for an
    // absent key. An empty text passes.
    if (!body.is_object() || !body.contains(key) || !body[key].is_string()) {
        throw Fault(400, "bad body: a JSON object with the text \"" + key + "\" expected");
    }
    return body[key].get<std::string>();
}

void answer(httplib::Response& res, const nlohmann::json& body) {
    res.status = 200;
    res.set_content(body.dump(), "application/json");
}

} // namespace

void addPushRoutes(httplib::Server& http, PushRegistry& registry, const RouteGuard& guarded, bool control) {
    http.Post("/api/messaging/registrations",
              guarded([&registry](const httplib::Request& req, httplib::Response& res) {
                  answer(res, {{"registrationId", registry.registerDevice(bodyText(req, "deviceToken"))}});
              }));
    // POST /api/messaging/news/subscribe gives "news" as the first match and "subscribe" as the
    // second.
    http.Post(R"(/api/messaging/([^/]+)/(subscribe|unsubscribe))",
              guarded([&registry](const httplib::Request& req, httplib::Response& res) {
                  const std::string channel = req.matches[1];
                  const std::string registrationId = bodyText(req, "registrationId");
                  // The pattern admits two words here, so the else branch means unsubscribe.
                  if (req.matches[2] == "subscribe") {
                      registry.subscribe(registrationId, channel);
                  } else {
                      registry.unsubscribe(registrationId, channel);
                  }
                  answer(res, {{"ok", true}});
              }));
    if (control) {
        http.Get("/control/registrations",
                 guarded([&registry](const httplib::Request&, httplib::Response& res) {
                     answer(res, registry.view());
                 }));
    }
}

} // namespace backendserver
