/*
 * Runs a Node match server as a child process for the online tests. The constructor settles two
 * loopback ports and a log path; Start sees that the npm packages are there, then hands ports,
 * environment and this process's id to NodeProcess, which waits until both ports accept. Stop ends
 * that child, and a later Start uses the same ports and log again.
 */
#include "tests/app/game/MatchPeer.h"

#include "tests/app/game/NodeProcess.h"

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
    // Each acceptor stays open until the return, so the system cannot hand out the same port
    // twice; the ports are then released for the server to bind.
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
    // Checked again under the lock: another test process may have finished the install while this
    // one waited, and npm ci would delete that node_modules first.
    if (!fs::exists(dir / "node_modules" / "pomelo-protocol")) {
        const std::string cmd = "cd '" + dir.string() + "' && npm ci --no-audit --no-fund --silent";
        (void)std::system(cmd.c_str());
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
    // The folder decides, not npm's exit status.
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
    if (process_.Running()) return true;
    if (!EnsureInstalled()) return false;
    NodeLaunch launch{BANKED_PEER_DIR, "match-peer.js", logPath_, env_, {gatePort_, connectorPort_}};
    // Set after env_ is copied in, so these values win over the same keys from the caller.
    launch.env["PEER_GATE_PORT"] = std::to_string(gatePort_);
    launch.env["PEER_CONNECTOR_PORT"] = std::to_string(connectorPort_);
    launch.env["PEER_PARENT_PID"] = std::to_string(::getpid());
    return process_.Start(launch, timeoutSeconds);
}

void MatchPeer::Stop() { process_.Stop(); }

std::string MatchPeer::LogTail() const { return test::LogTail(logPath_); }

}  // namespace banked::game::test
