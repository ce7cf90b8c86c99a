/*
 * Runs a Node server as a child process group for tests and steps a client against it frame by
 * frame. Constructing a PeerServer fixes its ports and log path; Start then makes sure the
 * packages are there, forks, hands ports and options to app.js through the environment, and polls
 * until gate and connector both accept. The pid_ field is both the running flag and the group id,
 * so Stop, Freeze and Thaw signal the group through it. Frames drives the client side: Until
 * repeats Step, which drains the queue before it advances the client.
 */
#include "PeerFixture.h"

#include <asio.hpp>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace banked::net::test {
namespace {

namespace fs = std::filesystem;

// Distinct free loopback ports, each bound once and let go (the server binds them next).
std::vector<int> FreePorts(int n) {
    asio::io_context io;
    std::vector<std::unique_ptr<asio::ip::tcp::acceptor>> held;
    std::vector<int> ports;
    for (int i = 0; i < n; ++i) {
        // Port 0 lets the system pick a free port, which local_endpoint() then reports.
        auto a = std::make_unique<asio::ip::tcp::acceptor>(
            io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
        ports.push_back(a->local_endpoint().port());
        // Keeping the acceptors open until the loop is over stops the system from handing out the
        // same port twice.
        held.push_back(std::move(a));
    }
    return ports;
}

bool Accepts(int port) {
    asio::io_context io;
    asio::ip::tcp::socket s(io);
    asio::error_code ec;
    s.connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)),
              ec);
    return !ec;
}

// Installs the peer's packages once if the dependency script has not (tests may run in parallel).
bool EnsureInstalled() {
    const fs::path dir = BANKED_PEER_DIR;
    // Quick path: with the packages in place, no lock is taken.
    if (fs::exists(dir / "node_modules" / "pomelo")) return true;
    const std::string lock = std::string(BANKED_BINARY_DIR) + "/peer-npm.lock";
    int fd = ::open(lock.c_str(), O_CREAT | O_RDWR, 0644);
    if (fd < 0) return false;
    ::flock(fd, LOCK_EX);
    // Checked again under the lock: a process that waited for it finds the packages another one
    // has just installed and skips npm.
    if (!fs::exists(dir / "node_modules" / "pomelo")) {
        const std::string cmd = "cd '" + dir.string() + "' && npm ci --no-audit --no-fund --silent";
        (void)std::system(cmd.c_str());
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
    // The answer comes from the directory, not from npm's exit status.
    return fs::exists(dir / "node_modules" / "pomelo");
}

}  // namespace

bool PeerInstalled() { return EnsureInstalled(); }

PeerServer& SharedPeer() {
    static std::unique_ptr<PeerServer> peer;
    if (!peer) {
        peer = std::make_unique<PeerServer>(PeerServer::Options{.gateMode = "answer", .heartbeatSeconds = 2});
        // A failed start leaves the object in place with Running() false, and later calls return
        // it without another try, so callers must check Running().
        peer->Start();
    }
    return *peer;
}

PeerServer::PeerServer(Options options) : options_(std::move(options)) {
    auto ports = FreePorts(5);
    gatePort_ = ports[0];
    connectorPort_ = ports[1];
    masterPort_ = ports[2];
    gateRpcPort_ = ports[3];
    connectorRpcPort_ = ports[4];
    const fs::path logs = fs::path(BANKED_BINARY_DIR) / "peer-logs";
    fs::create_directories(logs);
    // Process id plus gate port keeps the logs of parallel test processes, and of several servers
    // in one process, apart.
    logPath_ =
        (logs / ("peer-" + std::to_string(::getpid()) + "-" + std::to_string(gatePort_) + ".log")).string();
}

PeerServer::~PeerServer() { Stop(); }

bool PeerServer::Start(double timeoutSeconds) {
    // Ports are chosen in the constructor, so a Start after Stop comes back on the same ports and
    // appends to the same log.
    if (pid_ > 0) return true;
    if (!EnsureInstalled()) return false;
    const int pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::setpgid(0, 0);
        const int out = ::open(logPath_.c_str(), O_CREAT | O_WRONLY | O_APPEND, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        // _exit skips the exit handlers and static destructors the child inherited from the test
        // process. The early exit also lets the parent's waitpid end Start without waiting for the
        // timeout.
        if (::chdir(BANKED_PEER_DIR) != 0) ::_exit(127);
        ::setenv("PEER_GATE_PORT", std::to_string(gatePort_).c_str(), 1);
        ::setenv("PEER_CONNECTOR_PORT", std::to_string(connectorPort_).c_str(), 1);
        ::setenv("PEER_MASTER_PORT", std::to_string(masterPort_).c_str(), 1);
        ::setenv("PEER_GATE_RPC_PORT", std::to_string(gateRpcPort_).c_str(), 1);
        ::setenv("PEER_CONNECTOR_RPC_PORT", std::to_string(connectorRpcPort_).c_str(), 1);
        ::setenv("PEER_HEARTBEAT", std::to_string(options_.heartbeatSeconds).c_str(), 1);
        ::setenv("PEER_GATE_MODE", options_.gateMode.c_str(), 1);
        ::setenv("PEER_PARENT_PID", std::to_string(::getppid()).c_str(), 1);
        ::execlp("node", "node", "app.js", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::setpgid(pid, pid);  // also here, so Stop cannot race the child's own call
    pid_ = pid;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // Reaps a child that died early; pid_ is cleared so that Stop cannot signal an id the
        // system may have given to another process.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        if (Accepts(gatePort_) && Accepts(connectorPort_)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Stop();
    return false;
}

// A negative pid addresses the group. waitpid reaps only the direct child, which is why the ports
// are polled afterwards, for at most five seconds.
void PeerServer::Stop() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGCONT);
    ::kill(-pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // The servers the master forked are in the same group; wait until their ports are free.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((Accepts(gatePort_) || Accepts(connectorPort_)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// The kernel still completes TCP connects on a stopped process's listening socket, so a client may
// connect and then hear nothing.
void PeerServer::Freeze() {
    if (pid_ > 0) ::kill(-pid_, SIGSTOP);
}

void PeerServer::Thaw() {
    if (pid_ > 0) ::kill(-pid_, SIGCONT);
}

std::string PeerServer::LogTail() const {
    std::ifstream in(logPath_);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string all = ss.str();
    // Keeps the last 4000 bytes: a 5000-byte log loses its first 1000. A log that cannot be opened
    // gives an empty string.
    return all.size() > 4000 ? all.substr(all.size() - 4000) : all;
}

void Frames::Step() {
    // Taken before the drain, so time spent in callbacks and in Update counts towards the next
    // frame's elapsed time.
    const auto now = std::chrono::steady_clock::now();
    queue_.Drain();
    client_.Update(std::chrono::duration<float>(now - last_).count());
    last_ = now;
    ++frames_;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

bool Frames::Until(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the first frame and again before each deadline check, so a
    // result reached by the last frame still counts as success.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Step();
    }
    return true;
}

}  // namespace banked::net::test
