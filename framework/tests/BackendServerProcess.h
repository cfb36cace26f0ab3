#pragma once

// The sample backend program, started on 127.0.0.1 with a free port and a
// data folder, stopped at the end, and killed with this process when it
// ends first (a crash, a kill). Used by the sync tests and the sync
// benchmark. Start it from the main thread: the kernel ties the child's
// death signal to the thread that made it.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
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
        if (pipe2(out, O_CLOEXEC) != 0) {
            return {};
        }
        // Fork rather than spawn: the child asks to be killed when this process ends, so a test that
        // crashes or is killed leaves no server behind.
        const pid_t parent = getpid();
        _pid = fork();
        if (_pid == 0) {
            if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) {
                _exit(127);
            }
            int null = open("/dev/null", O_WRONLY);
            if (dup2(out[1], STDOUT_FILENO) < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) {
                _exit(127);
            }
            execve(argv[0], argv.data(), environ);
            _exit(127);
        }
        close(out[1]);
        _output = out[0];
        if (_pid < 0) {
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
