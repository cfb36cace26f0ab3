// The table sync of a large medicine table from the sample backend on
// loopback into an empty store, against parsing the same pages of JSON and
// upserting the same rows straight into SQLite (one transaction per page).
// Targets: at every size the sync at least 0.6 of the direct path's
// records/s; twice the records within 2.15 times the sync's time, four times
// the records within 4.4 times. Also printed: the peak memory per record of
// the application side and of the backend.
//
//   sync_medicines [COUNT]   (default: 20000, then twice and four times as many)

#include "BackendServerProcess.h"
#include "SyncBench.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int pageSize = bench::SyncPageSize;
constexpr int repetitions = 5;

void fail(const char* what) {
    std::fprintf(stderr, "sync_medicines: %s\n", what);
    std::exit(3);
}

double syncRun(const std::string& host, int count) {
    return bench::syncRun(host, count);
}

// The same pages, read beforehand; then parsed and upserted straight into SQLite.
double directRun(const std::string& host, int count) {
    return bench::parseAndUpsert(bench::fetchPages(host, count, 1), count);
}

// The peak resident memory of a process, in kilobytes; 0 when unknown.
long peakKilobytesOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int count = bench::countArgument(
        argc, argv, pageSize,
        "The table sync of a large medicine table from the sample backend on loopback into an empty store, "
        "against parsing the same pages of JSON and upserting the same rows straight into SQLite (one "
        "transaction per page), at COUNT, twice and four times COUNT records. Figures: records/s of each "
        "path and sync/direct, the ratio of their rates (target >= 0.60); the sync's time at twice and four "
        "times the records over its time at COUNT (targets <= 2.15 and <= 4.4: linear growth); the peak "
        "memory per record of the application and of the backend. Each figure is the best of a few runs.");
    constexpr int sizes = 3;
    bool pass = true;
    double syncTimes[sizes];
    for (int run = 0; run < sizes; ++run) {
        int n = count << run;
        std::string data = bench::makeFolder("sync-bench-data");
        // Written by a child, so that this process stays small for the measured children.
        bench::inChild([&] {
            bench::writeMedicineData(data, n);
            return 0.0;
        });
        BackendServerProcess server;
        if (server.start(BACKEND_SERVER_PROGRAM, data).empty()) {
            fail("the backend did not start");
        }
        // Each figure is the best of a few runs, so that other work on the
        // machine counts as little as it can.
        bench::Measure direct{1e30, 0}, sync{1e30, 0};
        for (int repetition = 0; repetition < repetitions; ++repetition) {
            bench::Measure d = bench::inChild([&] { return directRun(server.address(), n); });
            bench::Measure s = bench::inChild([&] { return syncRun(server.address(), n); });
            direct = d.seconds < direct.seconds ? d : direct;
            sync = s.seconds < sync.seconds ? s : sync;
        }
        const long serverKilobytes = peakKilobytesOf(server.pid());
        syncTimes[run] = sync.seconds;
        double ratio = (n / sync.seconds) / (n / direct.seconds);
        std::printf("%6d records: sync %8.0f records/s (%.3f s), direct %8.0f records/s (%.3f s), "
                    "sync/direct %.2f (target >= 0.60)\n",
                    n, n / sync.seconds, sync.seconds, n / direct.seconds, direct.seconds, ratio);
        std::printf(
            "%6d records: peak memory per record: application %.0f bytes (%ld MiB), backend %.0f bytes "
            "(%ld MiB)\n",
            n, sync.peakKilobytes * 1024.0 / n, sync.peakKilobytes / 1024, serverKilobytes * 1024.0 / n,
            serverKilobytes / 1024);
        pass = pass && ratio >= 0.6;
        std::filesystem::remove_all(data);
    }
    const double twice = syncTimes[1] / syncTimes[0], fourTimes = syncTimes[2] / syncTimes[0];
    std::printf("twice the records: %.2f times the sync's time (target <= 2.15)\n", twice);
    std::printf("four times the records: %.2f times the sync's time (target <= 4.4)\n", fourTimes);
    pass = pass && twice <= 2.15 && fourTimes <= 4.4;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
