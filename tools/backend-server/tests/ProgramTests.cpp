// The backend-server program as a process: its first line, its command line,
// and a clean stop on SIGTERM and SIGINT.

#include "TestSupport.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <regex>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using backendserver::testing::TemporaryFolder;

// POSIX leaves this declaration to the program. It hands the test's own environment on to the
// child through execve.
extern char** environ;

namespace {

const std::string kAppId = "0B5E7C1A-2D3F-4A6B-8C9D-1E2F3A4B5C6D";
const std::string kApiKey = "9F8E7D6C-5B4A-4392-8170-6F5E4D3C2B1A";
const httplib::Headers kAuth = {{"X-Application-Id", kAppId}, {"X-Api-Key", kApiKey}};

// A running backend-server with its standard output and error on pipes.
class Program {
public:
    // Starts the program at once. The arguments exclude the program's own path, which goes in
    // front as argv[0].
    explicit Program(const std::vector<std::string>& arguments) {
        std::vector<std::string> all = {BACKEND_SERVER_PROGRAM};
        all.insert(all.end(), arguments.begin(), arguments.end());
        // These pointers refer into the strings of `all`, so that vector must not change or go
        // away before execve has used them.
        std::vector<char*> argv;
        for (auto& argument : all) {
            argv.push_back(argument.data());
        }
        // execve finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        int out[2], err[2];
        // Close-on-exec drops the original pipe ends in the started program. The copies dup2 makes
        // don't carry the flag, so only descriptors 1 and 2 stay open there.
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        // The child is killed when this process ends first (a crash, a kill): no server outlives its test.
        const pid_t parent = getpid();
        _pid = fork();
        if (_pid == 0) {
            // The parent may end between fork and prctl, and then its death signal would never
            // come. Comparing getppid() with the id taken before the fork catches that case.
            if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent ||
                dup2(out[1], STDOUT_FILENO) < 0 || dup2(err[1], STDERR_FILENO) < 0) {
                // _exit skips the exit handlers and the buffered output that the child copied from
                // the test process.
                _exit(127);
            }
            execve(argv[0], argv.data(), environ);
            // Reached only when execve fails, as it doesn't return on success. The test then sees
            // exit status 127.
            _exit(127);
        }
        // The parent must give up its write ends, or reading a pipe would never reach its end
        // after the child exits.
        close(out[1]);
        close(err[1]);
        _out = out[0];
        _err = err[0];
        if (_pid < 0) {
            throw std::runtime_error("fork failed");
        }
    }

    ~Program() {
        // After wait() the id is -1, and kill(-1) would signal every process the user may signal.
        // The check also avoids killing a process that is already reaped.
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        close(_out);
        close(_err);
    }

    // The first line of standard output, without its newline.
    std::string firstLine() {
        std::string line;
        char c;
        // Reading one byte at a time takes nothing beyond the newline. The call blocks until the
        // program prints, so a test also uses it to wait for the server to be ready; at end of
        // output it returns what it has.
        while (read(_out, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }

    // Waits for the exit; answers the exit status, or -signal.
    int wait() {
        int status = 0;
        waitpid(_pid, &status, 0);
        // Marks the child as reaped, so the destructor leaves it alone.
        _pid = -1;
        // A normal exit with status 2 gives 2, while a death by SIGKILL gives -9, so the two can't
        // be confused.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    // Reads until the program's error output is closed, which would block while it still runs.
    // Tests therefore call wait() first.
    std::string errors() {
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = read(_err, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

    pid_t pid() const { return _pid; }

private:
    pid_t _pid = -1;
    int _out = -1;
    int _err = -1;
};

// Lays out a small data folder: two tables with one record each, credentials in settings.json and
// one plain file. Each test starts the program on it with its own options.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        const std::string record =
            R"([{"objectId": "a1", "created": {"$date": "2024-01-01T00:00:00.000Z"}}])";
        folder.write("BK_A.json", record);
        folder.write("BK_B.json", record);
        folder.write("settings.json", R"({"appId": ")" + kAppId + R"(", "apiKey": ")" + kApiKey + R"("})");
        folder.write("files/hello.txt", "hello");
    }

    static int portOf(const std::string& line) {
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, std::regex(R"(listening on http://127\.0\.0\.1:(\d+))")))
            << line;
        // A line that doesn't match gives port 0 after the failure is recorded, and the callers
        // stop on it with ASSERT_GT.
        return match.empty() ? 0 : std::stoi(match[1]);
    }

    TemporaryFolder folder;
};

TEST_F(ProgramTest, ServesOnAFreePortAndStopsCleanlyOnASignal) {
    // Each signal needs its own process, since the first one ends the program.
    for (const int signal : {SIGTERM, SIGINT}) {
        Program program({"--data", folder.path().string(), "--port", "0", "--fail-table", "BK_B"});
        const int port = portOf(program.firstLine());
        ASSERT_GT(port, 0);
        httplib::Client client("127.0.0.1", port);
        const auto a = client.Get("/api/data/BK_A", kAuth); // credentials from settings.json
        ASSERT_TRUE(a);
        EXPECT_EQ(a->status, 200);
        const auto b = client.Get("/api/data/BK_B", kAuth);
        ASSERT_TRUE(b);
        // Only the table named by --fail-table fails; BK_A from the same folder has just answered
        // 200.
        EXPECT_EQ(b->status, 500);
        const auto file = client.Get("/files/hello.txt");
        ASSERT_TRUE(file);
        EXPECT_EQ(file->body, "hello");
        EXPECT_EQ(client.Post("/control/reset", kAuth, "", "text/plain")->status, 404); // no --control
        kill(program.pid(), signal);
        // 0 needs a handled signal and a normal exit. A program killed by the unhandled signal
        // would give -15 for SIGTERM or -2 for SIGINT.
        EXPECT_EQ(program.wait(), 0) << "signal " << signal;
        // The keys are never written out.
        const std::string errors = program.errors();
        EXPECT_EQ(errors.find(kApiKey), std::string::npos);
        // The request log goes to standard error. Finding this line also shows that the search for
        // the key ran on real output.
        EXPECT_NE(errors.find("GET /api/data/BK_A 200"), std::string::npos) << errors;
    }
}

TEST_F(ProgramTest, CommandLineCredentialsAndControlEndpoints) {
    Program program({"--data", folder.path().string(), "--port", "0", "--host", "127.0.0.1", "--app-id", "ID",
                     "--api-key", "KEY", "--control"});
    const int port = portOf(program.firstLine());
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    // The command line wins over settings.json: the folder's own credentials, valid in the test
    // above, are now refused.
    EXPECT_EQ(client.Get("/api/data/BK_A", kAuth)->status, 401);
    const httplib::Headers given = {{"X-Application-Id", "ID"}, {"X-Api-Key", "KEY"}};
    EXPECT_EQ(client.Post("/control/fail?table=BK_A&status=502", given, "", "text/plain")->status, 200);
    EXPECT_EQ(client.Get("/api/data/BK_A", given)->status, 502);
    kill(program.pid(), SIGTERM);
    EXPECT_EQ(program.wait(), 0);
}

TEST_F(ProgramTest, RefusesToStartOnABadCommandLineOrBadData) {
    TemporaryFolder empty;
    TemporaryFolder broken;
    // This record lacks the 'created' date that the fixture's records carry. The settings are
    // complete, so the data is the only reason to refuse.
    broken.write("BK_X.json", R"([{"objectId": "x"}])");
    broken.write("settings.json", R"({"appId": "A", "apiKey": "K"})");
    const std::string data = folder.path().string();
    // Status 2 stands for a command line or setup that can't be used, status 1 for table data that
    // can't be loaded. Each message is matched as a part of the error output, so paths and
    // prefixes may vary.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{}, 2, "--data DIR is required"},
        {{"--data"}, 2, "--data: 1 required DIR missing"},
        {{"--data", data + "/missing"}, 2, "/missing is not a folder"},
        {{"--data=" + data + "/missing"}, 2, "/missing is not a folder"},
        {{"--data", data, "--port", "65536"}, 2, "--port: Value 65536 not in range 0 to 65535"},
        {{"--data", data, "--port=-1"}, 2, "--port: Value -1 not in range 0 to 65535"},
        {{"--data", data, "--port", "80x"}, 2, "--port"},
        {{"--data", data, "--app-id", "ID"}, 2, "--app-id and --api-key go together"},
        {{"--data", data, "--verbose"}, 2, "unknown option --verbose"},
        {{"--data", data, "stray"}, 2, "unexpected argument stray"},
        {{"--data", data, "--fail-table", "NOPE"}, 2, "unknown table NOPE"},
        {{"--data", empty.path().string()}, 2, "no application id and API key"},
        {{"--data", broken.path().string()}, 1, "BK_X.json: record 1: no 'created' date"},
    };
    for (const auto& c : cases) {
        Program program(c.arguments);
        EXPECT_EQ(program.wait(), c.status);
        const std::string errors = program.errors();
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // Usage errors must fit on one line, with no help text after them; the data error isn't
        // held to this.
        if (c.status == 2) {
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << "one line: " << errors;
        }
    }
}

} // namespace
