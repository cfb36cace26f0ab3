// The flushes to disk of a first sync: the sample backend on loopback, the
// whole chain of Miradune's four tables into an empty store, with every
// fsync/fdatasync of SQLite counted through a wrapping VFS (made the
// default, so the store opens its file through it). Printed: the flushes
// per sync and per table, the commits (one per page and one per date
// read) and the time. Target: at most one flush per table (under 20).
//
//   sync_flushes [COUNT]   (default: 20000 medicines in BK_MEDICINE_01)
//
// The store lies in /dev/shm unless TMPDIR names a folder: TMPDIR=/var/tmp
// measures the time on a real disk.

#include "BackendServerProcess.h"
#include "SyncBench.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::atomic<long> flushes{0};
sqlite3_vfs* underlying = nullptr;

// A file of the counting VFS: the underlying file, then its methods with
// xSync counted.
struct CountingFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_io_methods countingMethods;

CountingFile* counting(sqlite3_file* file) {
    return reinterpret_cast<CountingFile*>(file);
}

int countingClose(sqlite3_file* file) {
    sqlite3_file* real = counting(file)->real;
    int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return rc;
}

int countingSync(sqlite3_file* file, int flags) {
    ++flushes;
    sqlite3_file* real = counting(file)->real;
    return real->pMethods->xSync(real, flags);
}

int countingOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    (void)vfs;
    auto* wrapper = counting(file);
    wrapper->real = static_cast<sqlite3_file*>(sqlite3_malloc(underlying->szOsFile));
    if (!wrapper->real) {
        return SQLITE_NOMEM;
    }
    std::memset(wrapper->real, 0, underlying->szOsFile);
    int rc = underlying->xOpen(underlying, name, wrapper->real, flags, outFlags);
    if (rc != SQLITE_OK || !wrapper->real->pMethods) {
        sqlite3_free(wrapper->real);
        wrapper->real = nullptr;
        wrapper->base.pMethods = nullptr;
        return rc;
    }
    // The underlying methods, each passing the real file on, but xSync counted.
    static const sqlite3_io_methods* realMethods = wrapper->real->pMethods;
    static bool ready = false;
    if (!ready) {
        ready = true;
        countingMethods = sqlite3_io_methods{};
        countingMethods.iVersion = 1;
        countingMethods.xClose = countingClose;
        countingMethods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return realMethods->xRead(counting(f)->real, b, n, o);
        };
        countingMethods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return realMethods->xWrite(counting(f)->real, b, n, o);
        };
        countingMethods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return realMethods->xTruncate(counting(f)->real, size);
        };
        countingMethods.xSync = countingSync;
        countingMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return realMethods->xFileSize(counting(f)->real, size);
        };
        countingMethods.xLock = [](sqlite3_file* f, int lock) {
            return realMethods->xLock(counting(f)->real, lock);
        };
        countingMethods.xUnlock = [](sqlite3_file* f, int lock) {
            return realMethods->xUnlock(counting(f)->real, lock);
        };
        countingMethods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return realMethods->xCheckReservedLock(counting(f)->real, out);
        };
        countingMethods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return realMethods->xFileControl(counting(f)->real, op, arg);
        };
        countingMethods.xSectorSize = [](sqlite3_file* f) {
            return realMethods->xSectorSize(counting(f)->real);
        };
        countingMethods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return realMethods->xDeviceCharacteristics(counting(f)->real);
        };
        // Version 2: the shared memory of the write-ahead log.
        if (realMethods->iVersion >= 2) {
            countingMethods.iVersion = 2;
            countingMethods.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                                         void volatile** out) {
                return realMethods->xShmMap(counting(f)->real, page, size, extend, out);
            };
            countingMethods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return realMethods->xShmLock(counting(f)->real, offset, n, flags);
            };
            countingMethods.xShmBarrier = [](sqlite3_file* f) {
                realMethods->xShmBarrier(counting(f)->real);
            };
            countingMethods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return realMethods->xShmUnmap(counting(f)->real, deleteFlag);
            };
        }
    }
    wrapper->base.pMethods = &countingMethods;
    return SQLITE_OK;
}

// Registers the counting VFS as the default one.
void countFlushes() {
    static sqlite3_vfs vfs;
    underlying = sqlite3_vfs_find(nullptr);
    vfs = *underlying;
    vfs.zName = "counting";
    vfs.szOsFile = sizeof(CountingFile);
    vfs.xOpen = countingOpen;
    vfs.pNext = nullptr;
    sqlite3_vfs_register(&vfs, 1);
}

} // namespace

int main(int argc, char** argv) {
    const int count = bench::countArgument(
        argc, argv, bench::SyncPageSize,
        "The flushes to disk (fsync/fdatasync, counted through a wrapping SQLite VFS) of a first sync of "
        "Miradune's four tables with COUNT medicines: per sync and per table, with the commits and the time "
        "(target: at most one per table, under 20). TMPDIR=/var/tmp measures on a real disk.");
    std::string data = bench::makeFolder("sync-flushes-data");
    bench::inChild([&] {
        bench::writeMedicineData(data, count);
        return 0.0;
    });
    BackendServerProcess server;
    if (server.start(BACKEND_SERVER_PROGRAM, data).empty()) {
        bench::syncBenchFailure("the backend did not start");
    }
    const long total = static_cast<long>(bench::inChild([&] {
                                             countFlushes();
                                             bench::syncRun(server.address(), count);
                                             return static_cast<double>(flushes.load());
                                         }).seconds);
    const double seconds = bench::inChild([&] { return bench::syncRun(server.address(), count); }).seconds;
    const size_t tables = bench::MiraduneTables.size();
    const int pages = count / bench::SyncPageSize + 1;
    std::printf("%d records in %zu tables (%d pages, each committed with its date): %ld flushes, %.1f per "
                "table (target <= 1 per table, under 20), %.3f s in %s\n",
                count, tables, pages + 3, total, static_cast<double>(total) / tables, seconds,
                bench::scratchRoot().c_str());
    server.stop();
    std::filesystem::remove_all(data);
    return 0;
}
