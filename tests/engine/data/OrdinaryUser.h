#pragma once
// Runs a piece of a test as an ordinary user in a child process, for checks that depend on
// file permissions: root reads a file whose mode is 000 and writes into a read-only folder,
// so under root (as in CI) the child drops to the unprivileged "nobody" (65534) first. The
// child also shields the test run from what it checks: a read that blocks for ever or an
// abort ends the child, and the parent reports it as a failure.
//
// The body records its findings with Expect(); the parent turns them into test failures.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace banked::testing {

inline constexpr uid_t kOrdinaryUid = 65534;
inline constexpr gid_t kOrdinaryGid = 65534;

inline bool RunningAsRoot() { return ::geteuid() == 0; }

// Under root, hands a test folder and everything in it to the ordinary user, so that the
// child can work in it as a player's game would in its own folder.
inline void GiveToOrdinaryUser(const std::filesystem::path& folder) {
    if (!RunningAsRoot()) return;
    ::lchown(folder.c_str(), kOrdinaryUid, kOrdinaryGid);
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        ::lchown(it->path().c_str(), kOrdinaryUid, kOrdinaryGid);
    }
}

class ChildChecks {
  public:
    void Expect(bool ok, const std::string& what) {
        if (!ok) failures_ += what + "\n";
    }
    const std::string& Failures() const { return failures_; }

  private:
    std::string failures_;
};

struct ChildRun {
    bool skipped = false;
    std::string skipReason;
    std::string failures;  // one a line; empty when every check held
};

namespace detail {

inline constexpr int kSkipStatus = 77;

inline void WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

[[noreturn]] inline void ChildMain(int out, const std::function<void(ChildChecks&)>& body) {
    if (RunningAsRoot()) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryGid) != 0 || ::setuid(kOrdinaryUid) != 0) {
            WriteAll(out, std::string("running as root and cannot drop to uid/gid 65534: ") +
                              std::strerror(errno));
            ::_exit(kSkipStatus);
        }
    }
    ChildChecks checks;
    body(checks);
    WriteAll(out, checks.Failures());
    ::_exit(0);
}

}  // namespace detail

// Runs `body` in a child as an ordinary user and waits at most `limit` for it.
inline ChildRun RunAsOrdinaryUser(const std::function<void(ChildChecks&)>& body,
                                  std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    ChildRun run;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        run.failures = "cannot make a pipe to the child\n";
        return run;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        run.failures = "cannot fork the child\n";
        return run;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        detail::ChildMain(pipeFds[1], body);
    }
    ::close(pipeFds[1]);
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[4096];
        ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    if (timedOut) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (timedOut) {
        run.failures =
            text + "the child did not finish within " + std::to_string(limit.count()) + " ms (blocked)\n";
    } else if (WIFSIGNALED(status)) {
        run.failures = text + "the child was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                       ::strsignal(WTERMSIG(status)) + ")\n";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == detail::kSkipStatus) {
        run.skipped = true;
        run.skipReason = text;
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.failures = text + "the child exited with status " + std::to_string(WEXITSTATUS(status)) + "\n";
    } else {
        run.failures = text;
    }
    return run;
}

}  // namespace banked::testing
