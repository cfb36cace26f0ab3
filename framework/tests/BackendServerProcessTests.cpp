// A test's backend server ends with the test's process, even when that process is killed.
#include "BackendServerProcess.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <thread>

#ifdef BACKEND_SERVER_PROGRAM

namespace {

// Answers once the process has ended (and, being a child here, been reaped), or false after ten seconds.
bool reaped(pid_t pid) {
    for (int i = 0; i < 1000; ++i) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno == ECHILD && kill(pid, 0) != 0))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

TEST(BackendServerProcess, AServerEndsWhenTheProcessThatStartedItIsKilled) {
    std::string pattern = (std::filesystem::temp_directory_path() / "server-owner-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string data = pattern;
    // Orphans of the killed child come to this process, which can then see the server end.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);

    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t owner = fork();
    ASSERT_GE(owner, 0);
    if (owner == 0) {
        // The stand-in for a test: starts a server, tells its process and waits to be killed.
        close(report[0]);
        BackendServerProcess server;
        pid_t pid = server.start(BACKEND_SERVER_PROGRAM, data,
                                 {"--control", "--app-id", "0B5E7C1A-2D3F-4A6B-8C9D-1E2F3A4B5C6D",
                                  "--api-key", "9F8E7D6C-5B4A-4392-8170-6F5E4D3C2B1A"})
                            .empty()
                        ? 0
                        : server.pid();
        if (write(report[1], &pid, sizeof pid) != sizeof pid)
            _exit(1);
        while (true)
            pause();
    }
    close(report[1]);
    pid_t server = 0;
    bool told = read(report[0], &server, sizeof server) == static_cast<ssize_t>(sizeof server);
    close(report[0]);
    bool running = told && server > 0 && kill(server, 0) == 0;
    kill(owner, SIGKILL);
    EXPECT_TRUE(reaped(owner));
    EXPECT_TRUE(running) << "the server did not start";
    bool serverEnded = !running || reaped(server);
    EXPECT_TRUE(serverEnded) << "the server outlived the process that started it";
    if (!serverEnded) {
        kill(server, SIGKILL);
        reaped(server);
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}

#endif
