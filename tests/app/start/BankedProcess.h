#pragma once
// The real `banked` executable run by a test as a child process: its output goes to a log
// file, its memory is capped (a regression that reads without end fails instead of taking the
// machine), and a run that outlives its time limit is killed, so a hang fails its case.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace banked::test {

class BankedProcess {
  public:
    // Starts `banked args...` with its output in `logFile`; `environment` adds NAME=VALUE pairs
    // and removes each variable given as a bare NAME. `executable` is another copy of the game.
    BankedProcess(const std::vector<std::string>& args, std::string logFile,
                  const std::vector<std::string>& environment = {},
                  std::string executable = BANKED_EXECUTABLE)
        : logFile_(std::move(logFile)) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        const int log = ::open(logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
        }
        rlimit memory{kMemoryCap, kMemoryCap};
        ::setrlimit(RLIMIT_AS, &memory);
        // The log file goes beside the test's log, never into the user's state folder, unless
        // the test names a state folder itself.
        const std::string state = logFile_.substr(0, logFile_.find_last_of('/') + 1) + "state";
        ::setenv("XDG_STATE_HOME", state.c_str(), 1);
        for (const std::string& pair : environment) {
            if (pair.find('=') == std::string::npos)
                ::unsetenv(pair.c_str());
            else
                ::putenv(const_cast<char*>(pair.c_str()));
        }
        std::vector<char*> argv{executable.data()};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execve(executable.c_str(), argv.data(), environ);
        ::_exit(127);
    }
    ~BankedProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    BankedProcess(const BankedProcess&) = delete;
    BankedProcess& operator=(const BankedProcess&) = delete;

    // The exit status, or nothing when the run was still going after `limit` (it is then
    // killed) or ended by a signal.
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!status_) {
            int raw = 0;
            const pid_t done = ::waitpid(pid_, &raw, WNOHANG);
            if (done == pid_) {
                status_ = raw;
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &raw, 0);
                status_ = raw;
                timedOut_ = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (timedOut_ || !WIFEXITED(*status_)) return std::nullopt;
        return WEXITSTATUS(*status_);
    }
    bool TimedOut() const { return timedOut_; }
    void Terminate() const { ::kill(pid_, SIGTERM); }

    std::string Log() const {
        std::ifstream in(logFile_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    static constexpr rlim_t kMemoryCap = rlim_t{4} << 30;
    std::string logFile_;
    pid_t pid_ = -1;
    std::optional<int> status_;
    bool timedOut_ = false;
};

}  // namespace banked::test
