/*
 * Holds one fault rule for each file path and applies it when that file is answered. configure()
 * checks a request and stores, replaces or removes the rule, and answer() looks it up and builds a
 * normal, failed, cut or slow response. The rules are shared between threads under a mutex that is
 * held for the lookup only, not while a body is sent.
 */
#include "FileFaults.h"

#include "Fault.h"
#include "FaultInjection.h"
#include "RequestParameters.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace backendserver {

void FileFaults::configure(const httplib::Request& req) {
    const std::string path = requiredParameter(req, "path");
    const std::string fault = req.has_param("fault") ? req.get_param_value("fault") : "";
    Rule rule;
    if (fault == "fail") {
        rule.kind = Rule::Kind::Fail;
        rule.status = static_cast<int>(integerParameter(req, "status", 500, 400, 599));
    } else if (fault == "cut") {
        rule.kind = Rule::Kind::Cut;
    } else if (fault == "slow") {
        rule.kind = Rule::Kind::Slow;
        rule.pieces = static_cast<int>(integerParameter(req, "pieces", 10, 1, 100));
        rule.milliseconds = static_cast<int>(integerParameter(req, "ms", 100, 0, 2000));
    } else if (fault != "none") {
        throw Fault(400, "parameter fault must be fail, cut, slow or none");
    }
    // Locked only once the whole request has been checked, so a refused one leaves the path's
    // earlier rule in place.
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
        // A copy, since another thread may replace or erase the rule as soon as the lock is
        // released.
        rule = found->second;
    }
    res.status = 200;
    switch (rule.kind) {
    case Rule::Kind::Fail:
        res.status = rule.status;
        res.set_content(nlohmann::json{{"code", rule.status}, {"message", "injected file fault"}}.dump(),
                        "application/json");
        return;
    case Rule::Kind::Cut:
        res.set_content(std::move(content), contentType);
        // Has to follow set_content, because cutAnswer takes the body and the content type out of
        // the response.
        cutAnswer(res);
        return;
    case Rule::Kind::Slow: {
        auto body = std::make_shared<std::string>(std::move(content));
        // Rounded up so that there are never more pieces than asked for, though there may be
        // fewer: 25 bytes in 10 pieces gives a size of 3, so eight writes of 3 and one of 1. The
        // minimum of 1 covers an empty file.
        const std::size_t piece = std::max<std::size_t>(1, (body->size() + rule.pieces - 1) / rule.pieces);
        const auto pause = std::chrono::milliseconds(rule.milliseconds);
        res.set_content_provider(
            body->size(), contentType,
            [body, piece, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // No pause comes before the first piece, so 10 pieces of 100 ms take about 900 ms.
                // The sleep occupies the thread that sends the answer.
                if (offset > 0)
                    std::this_thread::sleep_for(pause);
                // httplib calls again with the advanced offset until the announced length is
                // reached; the last piece is just what remains.
                sink.write(body->data() + offset, std::min(piece, body->size() - offset));
                return true;
            });
        return;
    }
    }
}

} // namespace backendserver
