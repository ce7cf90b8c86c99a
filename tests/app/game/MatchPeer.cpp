#include "tests/app/game/MatchPeer.h"

#include "tests/app/game/LoopbackPort.h"

#include <asio.hpp>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace banked::game::test {
namespace {

namespace fs = std::filesystem;

std::vector<int> FreePorts(int n) {
    asio::io_context io;
    std::vector<std::unique_ptr<asio::ip::tcp::acceptor>> held;
    std::vector<int> ports;
    for (int i = 0; i < n; ++i) {
        auto a = std::make_unique<asio::ip::tcp::acceptor>(
            io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
        ports.push_back(a->local_endpoint().port());
        held.push_back(std::move(a));
    }
    return ports;
}

// The peer's packages, installed once if the dependency script has not (tests may run in parallel).
bool EnsureInstalled() {
    const fs::path dir = BANKED_PEER_DIR;
    if (fs::exists(dir / "node_modules" / "pomelo-protocol")) return true;
    const std::string lock = std::string(BANKED_BINARY_DIR) + "/peer-npm.lock";
    const int fd = ::open(lock.c_str(), O_CREAT | O_RDWR, 0644);
    if (fd < 0) return false;
    ::flock(fd, LOCK_EX);
    if (!fs::exists(dir / "node_modules" / "pomelo-protocol")) {
        const std::string cmd = "cd '" + dir.string() + "' && npm ci --no-audit --no-fund --silent";
        (void)std::system(cmd.c_str());
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return fs::exists(dir / "node_modules" / "pomelo-protocol");
}

}  // namespace

MatchPeer::MatchPeer(std::map<std::string, std::string> env) : env_(std::move(env)) {
    const auto ports = FreePorts(2);
    gatePort_ = ports[0];
    connectorPort_ = ports[1];
    const fs::path logs = fs::path(BANKED_BINARY_DIR) / "peer-logs";
    fs::create_directories(logs);
    logPath_ =
        (logs / ("match-peer-" + std::to_string(::getpid()) + "-" + std::to_string(gatePort_) + ".log"))
            .string();
}

MatchPeer::~MatchPeer() { Stop(); }

bool MatchPeer::Start(double timeoutSeconds) {
    if (pid_ > 0) return true;
    if (!EnsureInstalled()) return false;
    const int parent = ::getpid();
    const int pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::setpgid(0, 0);
        const int out = ::open(logPath_.c_str(), O_CREAT | O_WRONLY | O_APPEND, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        if (::chdir(BANKED_PEER_DIR) != 0) ::_exit(127);
        ::setenv("PEER_GATE_PORT", std::to_string(gatePort_).c_str(), 1);
        ::setenv("PEER_CONNECTOR_PORT", std::to_string(connectorPort_).c_str(), 1);
        ::setenv("PEER_PARENT_PID", std::to_string(parent).c_str(), 1);
        for (const auto& [key, value] : env_) ::setenv(key.c_str(), value.c_str(), 1);
        ::execlp("node", "node", "match-peer.js", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    pid_ = pid;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        if (LoopbackAccepts(gatePort_) && LoopbackAccepts(connectorPort_)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    Stop();
    return false;
}

void MatchPeer::Stop() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

std::string MatchPeer::LogTail() const {
    std::ifstream in(logPath_);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string all = ss.str();
    return all.size() > 4000 ? all.substr(all.size() - 4000) : all;
}

}  // namespace banked::game::test
