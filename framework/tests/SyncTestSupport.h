#pragma once

// Support of the sync tests: the sample backend program on 127.0.0.1 with a
// free port and a data folder of the test's own, a recording pass-through in
// front of it, and builders of records.

#include "BackendServerProcess.h"
#include "TestHTTPServer.h"

#include "backend/Client.h"
#include "foundation/Date.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/Value.h"
#include "net/URL.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace synctest {

inline const std::string AppId = "0B7E2F10-3C4D-4E5F-8A9B-C0D1E2F30415";
inline const std::string ApiKey = "9F8E7D6C-5B4A-4392-8170-6F5E4D3C2B1A";

// A temporary folder, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sync-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            ADD_FAILURE() << "cannot make a temporary folder";
        }
        _path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::string& path() const { return _path; }
    void write(const std::string& name, const std::string& contents) const {
        std::ofstream(_path + "/" + name, std::ios::binary) << contents;
    }

private:
    std::string _path;
};

// Sends a control request to the sample backend; answers the status.
inline int control(const std::string& backend, const std::string& pathAndQuery,
                   const std::string& body = "") {
    httplib::Client client(backend);
    httplib::Headers headers = {{"X-Application-Id", AppId}, {"X-Api-Key", ApiKey}};
    auto result = client.Post(pathAndQuery.c_str(), headers, body, "application/json");
    return result ? result->status : -1;
}

// Passes every request on to the backend as it is and writes down each
// address asked for. A hook sees each request before it is passed on; another
// may answer it instead (true: answered, not passed on), for a fault at one
// page whatever the order the pages on their way arrive in.
class RecordingProxy {
public:
    std::function<void(const httplib::Request&)> beforeForwarding;
    std::function<bool(const httplib::Request&, httplib::Response&)> answerInstead;

    std::string start(const std::string& upstream) {
        _upstream = upstream;
        _server.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                _targets.push_back(req.target);
            }
            if (beforeForwarding) {
                beforeForwarding(req);
            }
            if (answerInstead && answerInstead(req, res)) {
                return;
            }
            httplib::Client client(_upstream);
            client.set_url_encode(false);
            httplib::Headers headers;
            for (const char* name : {"X-Application-Id", "X-Api-Key"}) {
                if (req.has_header(name)) {
                    headers.emplace(name, req.get_header_value(name));
                }
            }
            auto answer = client.Get(req.target.c_str(), headers);
            if (!answer) {
                res.status = 502;
                return;
            }
            res.status = answer->status;
            res.set_content(answer->body, answer->get_header_value("Content-Type").c_str());
        });
        _server.start();
        return _server.url("");
    }

    std::vector<std::string> targets() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _targets;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(_mutex);
        _targets.clear();
    }

private:
    TestHTTPServer _server;
    std::string _upstream;
    mutable std::mutex _mutex;
    std::vector<std::string> _targets;
};

// Runs the work on the main run loop (which the test is running) and waits
// for it; for checks made while a request is on its way.
inline void onMainThread(const std::function<void()>& work) {
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    ns::RunLoop::mainRunLoop().perform([work, done] {
        work();
        done->set_value();
    });
    finished.wait_for(std::chrono::seconds(20));
}

// The address a find of that page asks for.
inline std::string findTarget(const std::string& table, int offset, const std::string& dateText) {
    std::string clause = "created >= '" + dateText + "' OR updated >= '" + dateText + "' ";
    return "/api/data/" + table + "?pageSize=100&offset=" + std::to_string(offset) +
           "&where=" + net::URL::stringByAddingPercentEncoding(clause);
}

inline ns::Date date(double secondsSince1970) {
    return ns::Date::dateWithTimeIntervalSince1970(secondsSince1970);
}

// 2024-01-01 00:00:00 UTC.
constexpr double Base = 1704067200;

inline ns::Value orNull(const std::optional<ns::Date>& value) {
    return value ? ns::Value(*value) : ns::Value();
}

inline ns::Dictionary medicine(const std::string& id, double created,
                               std::optional<double> updated = std::nullopt, const std::string& name = "",
                               const std::string& price = "1,00") {
    return {{"objectId", id},
            {"created", date(created)},
            {"updated", updated ? ns::Value(date(*updated)) : ns::Value()},
            {"Name", name.empty() ? "Medicine " + id : name},
            {"Description", "28 compresse"},
            {"Category", "Cardiovascolare"},
            {"SubCategory", "Calcio-antagonisti"},
            {"Owner", "KV"},
            {"Price", price},
            {"Status", "ENABLED"},
            {"Competitor", "C-" + id}};
}

inline ns::Dictionary constant(const std::string& id, double created, const std::string& key,
                               const std::string& valueString) {
    return {{"objectId", id},   {"created", date(created)},   {"updated", ns::Value()},
            {"Key", key},       {"ValueString", valueString}, {"ValueBoolean", false},
            {"ValueNumber", 0}, {"ValueDate", ns::Value()},   {"Status", "ENABLED"}};
}

// count medicines "<prefix>-000".. created a minute apart from start.
inline ns::Array medicines(const std::string& prefix, int count, double start = Base) {
    ns::Array records;
    for (int i = 0; i < count; ++i) {
        char id[64];
        std::snprintf(id, sizeof id, "%s-%03d", prefix.c_str(), i);
        records.emplace_back(medicine(id, start + 60.0 * i));
    }
    return records;
}

// The parts every application's table-sync fixture shares: the backend
// program over a data folder of empty tables, the recording pass-through the
// backend client reaches it through, and the sync events posted meanwhile.
class SyncBackendParts {
protected:
    // Writes the settings and every table empty, and starts recording the events.
    void setUpTables(const std::vector<std::string>& tables) {
        data.write("settings.json", ns::Value(ns::Dictionary{{"appId", AppId}, {"apiKey", ApiKey}}).toJSON());
        for (const auto& table : tables)
            setTable(table, {});
        observer = ns::NotificationCenter::defaultCenter().addObserverForNameObjectQueueUsingBlock(
            "", nullptr, nullptr, [this](const ns::Notification& notification) {
                if (notification.name.rfind("EVENT_SYNCH_", 0) == 0)
                    events.push_back(notification.name);
            });
    }
    void stopRecordingEvents() { ns::NotificationCenter::defaultCenter().removeObserver(observer); }

    void setTable(const std::string& table, const ns::Array& records) {
        data.write(table + ".json", ns::Value(records).toJSON());
    }

    void startBackend(const std::vector<std::string>& arguments = {}) {
        std::vector<std::string> withControl = {"--control"};
        withControl.insert(withControl.end(), arguments.begin(), arguments.end());
        std::string upstream = backend.start(BACKEND_SERVER_PROGRAM, data.path(), withControl);
        ASSERT_FALSE(upstream.empty());
        backend::Client::sharedInstance().initAppIdAPIKey(AppId, ApiKey);
        backend::Client::sharedInstance().setHostURL(proxy.start(upstream));
    }

    TemporaryFolder data;
    BackendServerProcess backend;
    RecordingProxy proxy;
    std::vector<std::string> events;
    std::shared_ptr<ns::ObserverToken> observer;
};

} // namespace synctest
