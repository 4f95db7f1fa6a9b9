// The program as a process: started on an empty settings folder under the
// offscreen platform, it must end cleanly on SIGTERM while the first start's
// home-folder question is open, and a second start on the same settings
// folder hands over to it from any display and says so.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Polls until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& holds, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (!holds()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// SIGTERM among the signals the process catches.
bool CatchesTerm(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1u;
    return false;
}

// The running program's single-instance socket in its temporary folder.
std::string InstanceSocket(const fs::path& tmp) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(tmp, error))
        if (entry.path().filename().string().rfind("CQXInstanceLock-", 0) == 0) return entry.path();
    return {};
}

// A later start's empty request: the first instance answers it only from
// its event loop, so the answer says the program waits for input.
bool AnswersFromItsEventLoop(const std::string& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    // The file appears a moment before the program listens on it.
    const auto connected = [&] {
        return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    };
    bool answered = false;
    if (WaitUntil(connected, std::chrono::seconds(10)) && ::send(fd, "\n", 1, MSG_NOSIGNAL) == 1) {
        pollfd p{fd, POLLIN, 0};
        char answer = 0;
        answered = ::poll(&p, 1, 60000) == 1 && ::recv(fd, &answer, 1, 0) == 1 && answer == '1';
    }
    ::close(fd);
    return answered;
}

class ProgramProcess : public ::testing::Test {
protected:
    ProgramProcess() {
        char pattern[] = "/tmp/tl_program_process.XXXXXX";
        dir = mkdtemp(pattern);
        fs::create_directories(dir / "tmp");
        fs::permissions(dir / "tmp", fs::perms::owner_all);
    }
    ~ProgramProcess() override {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        fs::remove_all(dir);
    }

    // Starts the program with a home, settings and temporary folder of its
    // own (shared by every start of the test), on the display named.
    void Start(const std::string& display = {}) { StartAs(pid, display); }
    // With a file to open, run from a folder of its own (the working
    // folder differs from the first's), standard error into a file.
    void StartAs(pid_t& started, const std::string& display, const std::string& file = {},
                 const fs::path& errors = {}) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "HOME" && name != "TMPDIR" &&
                name != "QT_QPA_PLATFORM" && name.rfind("XDG_", 0) != 0)
                env.push_back(entry);
        }
        for (const auto& [name, value] :
             {std::pair<std::string, fs::path>{"HOME", dir}, {"XDG_CONFIG_HOME", dir / "config"},
              {"XDG_DATA_HOME", dir / "data"}, {"XDG_RUNTIME_DIR", dir / "tmp"}, {"TMPDIR", dir / "tmp"}})
            env.push_back(name + "=" + value.string());
        env.push_back("QT_QPA_PLATFORM=offscreen");
        if (!display.empty()) env.push_back("DISPLAY=" + display);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = TL_PROGRAM;
        std::string argument = file;
        char* argv[] = {program.data(), file.empty() ? nullptr : argument.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const fs::path workDir = dir / "elsewhere";
        if (!file.empty()) {
            fs::create_directories(workDir);
            posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
        }
        if (!errors.empty())
            posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int spawned = ::posix_spawn(&started, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(spawned, 0);
    }

    // The exit status, or -1 when the program did not end in time.
    int WaitForExit(std::chrono::seconds limit) { return WaitForExitOf(pid, limit); }
    static int WaitForExitOf(pid_t& process, std::chrono::seconds limit) {
        int status = 0;
        const bool ended = WaitUntil([&] { return ::waitpid(process, &status, WNOHANG) == process; }, limit);
        if (!ended) return -1;
        process = -1;
        return status;
    }

    fs::path dir;
    pid_t pid = -1;
};

TEST_F(ProgramProcess, EndsOnSigtermWhileTheFirstStartAsksForTheHomeFolder) {
    Start();
    std::string socketPath;
    ASSERT_TRUE(WaitUntil([&] { return !(socketPath = InstanceSocket(dir / "tmp")).empty(); },
                          std::chrono::seconds(60)));
    ASSERT_TRUE(AnswersFromItsEventLoop(socketPath));
    ASSERT_TRUE(WaitUntil([&] { return CatchesTerm(pid); }, std::chrono::seconds(10)));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const int status = WaitForExit(std::chrono::seconds(20));
    ASSERT_NE(status, -1) << "still running";
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Unanswered: nothing was made, and the next start asks again.
    EXPECT_FALSE(fs::exists(dir / "Documents" / "KELVO"));
    std::ifstream settings(dir / "config" / "KELVO" / "Tallimor Manager" / "Settings.ini");
    for (std::string line; std::getline(settings, line);)
        EXPECT_TRUE(line.rfind("HomeFolder=", 0) != 0 || line == "HomeFolder=") << line;
}

TEST_F(ProgramProcess, ASecondStartOnAnotherDisplayWithTheSameSettingsHandsOver) {
    Start(":58");
    std::string socketPath;
    ASSERT_TRUE(WaitUntil([&] { return !(socketPath = InstanceSocket(dir / "tmp")).empty(); },
                          std::chrono::seconds(60)));
    ASSERT_TRUE(AnswersFromItsEventLoop(socketPath));
    pid_t second = -1;
    // A file named from its own working folder.
    StartAs(second, ":59", "work.vtl", dir / "second.err");
    const int status = WaitForExitOf(second, std::chrono::seconds(30));
    if (status == -1) {
        ::kill(second, SIGKILL);
        ::waitpid(second, nullptr, 0);
    }
    ASSERT_NE(status, -1) << "the second start runs beside the first";
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream errors(dir / "second.err");
    std::string said;
    std::getline(errors, said);
    EXPECT_EQ(said, "Tallimor Manager is already running on :58; " + (dir / "elsewhere" / "work.vtl").string() +
                        " was opened there");
    // The first still runs, and holds the settings folder's lock.
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), 0);
    std::ifstream lock(dir / "config" / "KELVO" / "Tallimor Manager" / "Running.lock");
    std::string holder;
    std::getline(lock, holder);
    EXPECT_EQ(holder.rfind("process " + std::to_string(pid) + " on ", 0), 0u) << holder;
    EXPECT_NE(holder.find("display :58"), std::string::npos) << holder;
}

}  // namespace
