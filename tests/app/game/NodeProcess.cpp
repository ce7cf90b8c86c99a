/*
 * Forks a Node script into a process group of its own, polls its ports until all accept, and kills
 * the whole group on Stop. pid_ carries the state between calls: above zero while a child is held,
 * when it is also the group id, and -1 once the child is reaped.
 */
#include "tests/app/game/NodeProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/app/game/LoopbackPort.h"

namespace banked::game::test {

bool NodeProcess::Start(const NodeLaunch& launch, double timeoutSeconds) {
    if (pid_ > 0) return true;
    const int pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::setpgid(0, 0);
        // Appending keeps the output of earlier starts with the same log.
        const int out = ::open(launch.logPath.c_str(), O_CREAT | O_WRONLY | O_APPEND, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        if (::chdir(launch.dir.c_str()) != 0) ::_exit(127);
        for (const auto& [key, value] : launch.env) ::setenv(key.c_str(), value.c_str(), 1);
        ::execlp("node", "node", launch.script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::setpgid(pid, pid);  // also here, so Stop cannot race the child's own call
    pid_ = pid;
    auto ready = [&] {
        for (int port : launch.readyPorts)
            if (!LoopbackAccepts(port)) return false;
        return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // Without this check a server that exits early would use up the whole timeout.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    Stop();
    return false;
}

void NodeProcess::Stop() {
    // The guard matters: negated, -1 would signal process 1, and 0 the caller's own group.
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

std::string LogTail(const std::string& path, std::size_t bytes) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string all = ss.str();
    // With the default of 4000, a log of 10000 bytes is returned from byte 6000 on.
    return all.size() > bytes ? all.substr(all.size() - bytes) : all;
}

}  // namespace banked::game::test
