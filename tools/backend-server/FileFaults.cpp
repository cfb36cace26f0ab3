#include "FileFaults.h"

#include "Fault.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace backendserver {

namespace {

int boundedParameter(const httplib::Request& req, const std::string& name, int fallback, int low, int high) {
    if (!req.has_param(name))
        return fallback;
    const std::string text = req.get_param_value(name);
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < low || value > high)
        throw Fault(400, "parameter " + name + " must be a whole number from " + std::to_string(low) + " to " +
                             std::to_string(high));
    return value;
}

} // namespace

void FileFaults::configure(const httplib::Request& req) {
    if (!req.has_param("path") || req.get_param_value("path").empty())
        throw Fault(400, "missing parameter path");
    const std::string path = req.get_param_value("path");
    const std::string fault = req.has_param("fault") ? req.get_param_value("fault") : "";
    Rule rule;
    if (fault == "fail") {
        rule.kind = Rule::Kind::Fail;
        rule.status = boundedParameter(req, "status", 500, 400, 599);
    } else if (fault == "cut") {
        rule.kind = Rule::Kind::Cut;
    } else if (fault == "slow") {
        rule.kind = Rule::Kind::Slow;
        rule.pieces = boundedParameter(req, "pieces", 10, 1, 100);
        rule.milliseconds = boundedParameter(req, "ms", 100, 0, 2000);
    } else if (fault != "none") {
        throw Fault(400, "parameter fault must be fail, cut, slow or none");
    }
    std::lock_guard<std::mutex> lock(_mutex);
    if (fault == "none")
        _rules.erase(path);
    else
        _rules[path] = rule;
}

void FileFaults::reset() {
    std::lock_guard<std::mutex> lock(_mutex);
    _rules.clear();
}

void FileFaults::answer(const std::string& path, std::string content, const std::string& contentType,
                        httplib::Response& res) const {
    Rule rule;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto found = _rules.find(path);
        if (found == _rules.end()) {
            res.status = 200;
            res.set_content(std::move(content), contentType);
            return;
        }
        rule = found->second;
    }
    auto body = std::make_shared<std::string>(std::move(content));
    res.status = 200;
    switch (rule.kind) {
    case Rule::Kind::Fail:
        res.status = rule.status;
        res.set_content(nlohmann::json{{"code", rule.status}, {"message", "injected file fault"}}.dump(),
                        "application/json");
        return;
    case Rule::Kind::Cut: {
        const std::size_t half = body->size() / 2;
        res.set_content_provider(body->size(), contentType,
                                 [body, half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset < half)
                                         sink.write(body->data() + offset, half - offset);
                                     return false; // the connection closes before the rest
                                 });
        return;
    }
    case Rule::Kind::Slow: {
        const std::size_t piece = std::max<std::size_t>(1, (body->size() + rule.pieces - 1) / rule.pieces);
        const auto pause = std::chrono::milliseconds(rule.milliseconds);
        res.set_content_provider(body->size(), contentType,
                                 [body, piece, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset > 0)
                                         std::this_thread::sleep_for(pause);
                                     sink.write(body->data() + offset, std::min(piece, body->size() - offset));
                                     return true;
                                 });
        return;
    }
    }
}

} // namespace backendserver
