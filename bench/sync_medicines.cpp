// The table sync of a large medicine table from the sample backend on
// loopback into an empty store, against parsing the same pages of JSON and
// upserting the same rows straight into SQLite (one transaction per page).
// Targets: the sync at least a quarter of the direct path's records/s, and
// twice the records in at most 2.3 times the sync's time.
//
//   sync_medicines [COUNT]   (default: 20000, then twice as many)

#include "MyCoreDataManager.h"
#include "MyNetworkAdapterBackendLess.h"

#include "backend/Client.h"
#include "foundation/Bundle.h"
#include "foundation/Date.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "foundation/Value.h"
#include "net/HTTPURLResponse.h"
#include "net/URLConnection.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int pageSize = 100;
const std::string appId = "4D3C2B1A-0F9E-4D8C-9B7A-6F5E4D3C2B1A";
const std::string apiKey = "1A2B3C4D-5E6F-4A8B-9C0D-1E2F3A4B5C6D";
const std::vector<std::string> tables = {"BK_CONSTANTS", "BK_MEDICINE_01", "BK_MEDICINE_02", "BK_MEDICINE_03"};

std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sync-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    return pattern;
}

void fail(const char* what) {
    std::fprintf(stderr, "sync_medicines: %s\n", what);
    std::exit(3);
}

// A data folder for the backend: `count` medicines in BK_MEDICINE_01, the
// other tables empty.
void writeData(const std::string& folder, int count) {
    ns::Array records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        char id[32], competitor[32];
        std::snprintf(id, sizeof id, "med-%07d", i);
        std::snprintf(competitor, sizeof competitor, "med-%07d", i ^ 1);
        records.emplace_back(ns::Dictionary{
            {"objectId", id},
            {"created", ns::Date::dateWithTimeIntervalSince1970(1.7e9 + i)},
            {"updated", ns::Date::dateWithTimeIntervalSince1970(1.7e9 + i + 0.5)},
            {"Name", "Medicine " + std::to_string(i)},
            {"Description", "Tablets 20 mg"},
            {"Category", "Cardio"},
            {"SubCategory", "Statins"},
            {"Owner", i % 2 ? "KV" : "Brand"},
            {"Price", std::to_string(i % 90) + ",50"},
            {"Status", "ENABLED"},
            {"Competitor", competitor}});
    }
    for (const auto& table : tables) {
        std::ofstream(folder + "/" + table + ".json") << (table == "BK_MEDICINE_01" ? ns::Value(records).toJSON() : "[]");
    }
    std::ofstream(folder + "/settings.json") << ns::Value(ns::Dictionary{{"appId", appId}, {"apiKey", apiKey}}).toJSON();
}

// The sample backend program on a free loopback port.
class Backend {
public:
    explicit Backend(const std::string& dataFolder) {
        std::vector<std::string> arguments = {BACKEND_SERVER_PROGRAM, "--data", dataFolder, "--port", "0", "--host",
                                              "127.0.0.1"};
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) {
            fail("pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            fail("cannot start the backend");
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        output_ = out[0];
        const std::string prefix = "listening on ";
        if (line.rfind(prefix, 0) != 0) {
            fail("the backend did not start");
        }
        address_ = line.substr(prefix.size());
    }
    ~Backend() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        close(output_);
    }
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = 0;
    int output_ = -1;
    std::string address_;
};

struct Measure {
    double seconds = 0;
    long peakKilobytes = 0;
};

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs the work in a child process (the managers are one per process and the
// network thread does not survive a fork); answers what it measured.
Measure inChild(const std::function<double()>& work) {
    int fds[2];
    if (pipe(fds) != 0) {
        fail("pipe");
    }
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Measure measure;
        measure.seconds = work();
        measure.peakKilobytes = peakKilobytes();
        ssize_t written = write(fds[1], &measure, sizeof measure);
        _exit(written == sizeof measure ? 0 : 7);
    }
    close(fds[1]);
    Measure measure;
    ssize_t got = read(fds[0], &measure, sizeof measure);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != sizeof measure || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail("a measured run failed");
    }
    return measure;
}

double seconds(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The application's path: the whole chain into an empty store.
double syncRun(const std::string& host, int count) {
    std::string folder = makeFolder();
    ns::Sandbox::setHome(folder + "/home");
    ns::Bundle::setMainBundlePath(MIRADUNE_BUNDLE_DIR);
    backend::Client::sharedInstance().initAppIdAPIKey(appId, apiKey);
    backend::Client::sharedInstance().setHostURL(host);
    auto adapter = std::make_shared<MyNetworkAdapterBackendLess>();
    ns::LogCapture quiet(true);
    bool done = false;
    std::shared_ptr<ns::Error> error;
    double elapsed = seconds([&] {
        adapter->synchBaseDataWithCompletion([&](const std::shared_ptr<ns::Error>& e) {
            error = e;
            done = true;
        });
        ns::RunLoop::mainRunLoop().runUntil([&] { return done; }, 3600);
    });
    auto all = MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyMedicine");
    if (!done || error || !all || static_cast<int>(all->size()) != count) {
        fail("the sync did not bring every record");
    }
    std::filesystem::remove_all(folder);
    return elapsed;
}

// The same pages, read beforehand; then parsed and upserted straight into SQLite.
double directRun(const std::string& host, int count) {
    std::vector<std::string> bodies;
    for (int offset = 0; offset <= count; offset += pageSize) {
        auto request = net::URLRequest::requestWithURL(net::URL::URLWithString(
            host + "/api/data/BK_MEDICINE_01?pageSize=100&offset=" + std::to_string(offset)));
        request.setValueForHTTPHeaderField(appId, "X-Application-Id");
        request.setValueForHTTPHeaderField(apiKey, "X-Api-Key");
        auto body = net::URLConnection::sendSynchronousRequestReturningResponseError(request, nullptr, nullptr);
        if (!body) {
            fail("cannot read a page");
        }
        bodies.push_back(body->toString());
    }
    std::string folder = makeFolder();
    int written = 0;
    double elapsed;
    {
        cd::Database database;
        if (!database.open(folder + "/Plain.sqlite") ||
            !database.execute("CREATE TABLE MyMedicine (Z_PK INTEGER PRIMARY KEY, entityID TEXT UNIQUE, name TEXT, "
                              "desc TEXT, category TEXT, subcategory TEXT, owner TEXT, created REAL, updated REAL, "
                              "price TEXT, status TEXT, competitor TEXT)")) {
            fail("cannot make the plain database");
        }
        auto upsert = database.prepare(
            "INSERT INTO MyMedicine (entityID, name, desc, category, subcategory, owner, created, updated, price, "
            "status, competitor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(entityID) DO UPDATE SET "
            "name = excluded.name, desc = excluded.desc, category = excluded.category, subcategory = "
            "excluded.subcategory, owner = excluded.owner, created = excluded.created, updated = excluded.updated, "
            "price = excluded.price, status = excluded.status, competitor = excluded.competitor");
        if (!upsert) {
            fail("cannot prepare the upsert");
        }
        elapsed = seconds([&] {
            for (const auto& body : bodies) {
                auto page = ns::Value::fromJSON(body);
                if (!page || !page->isArray()) {
                    fail("a page is no array");
                }
                cd::Transaction transaction(database);
                for (const ns::Value& record : page->asArray()) {
                    int p = 1;
                    for (const char* key : {"objectId", "Name", "Description", "Category", "SubCategory", "Owner"}) {
                        upsert->bindText(p++, record[key].asString());
                    }
                    upsert->bindDouble(p++, record["created"].asDate().timeIntervalSince1970());
                    upsert->bindDouble(p++, record["updated"].asDate().timeIntervalSince1970());
                    for (const char* key : {"Price", "Status", "Competitor"}) {
                        upsert->bindText(p++, record[key].asString());
                    }
                    if (!upsert->run()) {
                        fail("an upsert failed");
                    }
                    ++written;
                }
                if (!transaction.commit()) {
                    fail("a commit failed");
                }
            }
        });
    }
    if (written != count) {
        fail("the direct path did not write every record");
    }
    std::filesystem::remove_all(folder);
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    int count = argc > 1 ? std::atoi(argv[1]) : 20000;
    if (count < pageSize) {
        std::fprintf(stderr, "usage: %s [COUNT >= %d]\n", argv[0], pageSize);
        return 2;
    }
    bool pass = true;
    double syncTimes[2];
    for (int run = 0; run < 2; ++run) {
        int n = count << run;
        std::string data = makeFolder();
        // Written by a child, so that this process stays small for the measured children.
        inChild([&] {
            writeData(data, n);
            return 0.0;
        });
        Backend server(data);
        Measure direct = inChild([&] { return directRun(server.address(), n); });
        Measure sync = inChild([&] { return syncRun(server.address(), n); });
        syncTimes[run] = sync.seconds;
        double ratio = (n / sync.seconds) / (n / direct.seconds);
        std::printf("%6d records (%d pages): sync %8.0f records/s (%.3f s, peak RSS %ld MiB), direct parse and upsert "
                    "%8.0f records/s (%.3f s, peak RSS %ld MiB), sync/direct %.2f (target >= 0.25)\n",
                    n, n / pageSize, n / sync.seconds, sync.seconds, sync.peakKilobytes / 1024, n / direct.seconds,
                    direct.seconds, direct.peakKilobytes / 1024, ratio);
        pass = pass && ratio >= 0.25;
        std::filesystem::remove_all(data);
    }
    double scaling = syncTimes[1] / syncTimes[0];
    std::printf("twice the records: %.2f times the sync's time (target <= 2.3)\n", scaling);
    pass = pass && scaling <= 2.3;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
