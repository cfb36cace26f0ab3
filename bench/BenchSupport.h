#pragma once

// Helpers of the benchmark programs: temporary folders, timing, runs in a
// child process (the managers are one per process, and the network thread
// does not survive a fork) and the plain SQLite table of the direct paths.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/CommandLine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace bench {

// In memory (/dev/shm) unless TMPDIR names a folder: the figures then
// measure the code and not the disk's flush at every commit, and the runs
// stay short.
inline std::filesystem::path scratchRoot() {
    std::error_code error;
    if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", error))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

inline std::string makeFolder(const char* prefix) {
    std::string pattern = (scratchRoot() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    return pattern;
}

inline double seconds(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The record count of the command line ("PROGRAM [COUNT]"), 20,000 unless
// another default is given, at least the minimum. figures: what the program measures and what
// its figures mean, for --help. Exits after --help or --version (status 0)
// and after a wrong argument (named, status 2).
inline int countArgument(int argc, char** argv, int minimum, const std::string& figures = "",
                         int defaultCount = 20000) {
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    cli::CommandLine line(program + " [COUNT]", figures);
    int count = defaultCount;
    line.app()
        .add_option("COUNT", count, "the records of the first size, at least " + std::to_string(minimum))
        ->check(CLI::Range(minimum, 1 << 24).description(""));
    line.exitStatus(0, "every target was met");
    line.exitStatus(1, "a target was missed (FAIL)");
    line.exitStatus(2, "a wrong command line, or a measured run could not be made");
    if (auto status = line.parse(argc, argv))
        std::exit(*status);
    return count;
}

struct Measure {
    double seconds = 0;
    long peakKilobytes = 0; // of the child process
};

// Runs the work (which answers the seconds it measured) in a child process;
// exits when the child fails.
inline Measure inChild(const std::function<double()>& work) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::exit(2);
    }
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Measure measure;
        measure.seconds = work();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        measure.peakKilobytes = usage.ru_maxrss;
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
        std::fprintf(stderr, "a measured run failed\n");
        std::exit(8);
    }
    return measure;
}

// The medicines of the direct paths: a plain table with a unique identifier,
// written by one upsert per row.
inline const char* const PlainMedicineSchema =
    "CREATE TABLE MyMedicine (Z_PK INTEGER PRIMARY KEY, entityID TEXT UNIQUE, name TEXT, desc TEXT, category "
    "TEXT, "
    "subcategory TEXT, owner TEXT, created REAL, updated REAL, price TEXT, status TEXT, competitor TEXT)";
// Parameters: entityID, name, desc, category, subcategory, owner, created,
// updated, price, status, competitor.
inline const char* const PlainMedicineUpsert =
    "INSERT INTO MyMedicine (entityID, name, desc, category, subcategory, owner, created, updated, price, "
    "status, "
    "competitor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(entityID) DO UPDATE SET name = "
    "excluded.name, "
    "desc = excluded.desc, category = excluded.category, subcategory = excluded.subcategory, owner = "
    "excluded.owner, created = excluded.created, updated = excluded.updated, price = excluded.price, status "
    "= "
    "excluded.status, competitor = excluded.competitor";

} // namespace bench
