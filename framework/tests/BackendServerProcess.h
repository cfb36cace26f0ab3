#pragma once

// The sample backend program, started on 127.0.0.1 with a free port and a
// data folder, stopped at the end. Used by the sync tests and the sync
// benchmark.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

class BackendServerProcess {
public:
    BackendServerProcess() = default;
    ~BackendServerProcess() { stop(); }
    BackendServerProcess(const BackendServerProcess&) = delete;
    BackendServerProcess& operator=(const BackendServerProcess&) = delete;

    // Starts the program; answers its base address ("http://127.0.0.1:PORT"),
    // or "" when it did not start.
    std::string start(const std::string& program, const std::string& dataFolder,
                      const std::vector<std::string>& extraArguments = {}) {
        std::vector<std::string> arguments = {program, "--data", dataFolder, "--port",
                                              "0",     "--host", "127.0.0.1"};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) {
            return {};
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        int failed = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        _output = out[0];
        if (failed != 0) {
            _pid = 0;
            return {};
        }
        // The first line: "listening on http://127.0.0.1:PORT".
        std::string line;
        char c = 0;
        while (read(_output, &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        const std::string prefix = "listening on ";
        if (line.rfind(prefix, 0) != 0) {
            return {};
        }
        _address = line.substr(prefix.size());
        return _address;
    }

    // Stops the program at once: a clean stop waits for the connections a
    // client keeps alive to time out.
    void stopAtOnce() { stop(SIGKILL); }

    void stop(int signal = SIGTERM) {
        if (_pid > 0) {
            kill(_pid, signal);
            int status = 0;
            waitpid(_pid, &status, 0);
            _pid = 0;
        }
        if (_output >= 0) {
            close(_output);
            _output = -1;
        }
    }

    const std::string& address() const { return _address; }
    // The running program's process, 0 when none.
    pid_t pid() const { return _pid; }

private:
    pid_t _pid = 0;
    int _output = -1;
    std::string _address;
};
