#include "tests/app/game/GameServer.h"

#include "tests/app/game/LoopbackPort.h"

#include <asio.hpp>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace banked::game::test {
namespace {

namespace fs = std::filesystem;

std::string ServerDir() {
    const char* dir = std::getenv("BANKED_GAME_SERVER_DIR");
    return dir && *dir ? dir : std::string(BANKED_SOURCE_DIR) + "/server";
}

std::string MatchLibrary() {
    const char* lib = std::getenv("BANKED_MATCH_LIBRARY");
    return lib && *lib ? lib : std::string(BANKED_BINARY_DIR) + "/match/capi/libbanked_match_c.so";
}

bool Free(int port) {
    asio::io_context io;
    asio::ip::tcp::acceptor a(io);
    asio::error_code ec;
    a.open(asio::ip::tcp::v4(), ec);
    if (!ec)
        a.bind(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)),
               ec);
    return !ec;
}

// Ten free ports in a row, as the server's layout takes them.
int FreeBase() {
    std::mt19937 random(std::random_device{}());
    for (int tries = 0; tries < 50; ++tries) {
        // Below the ephemeral range (32768 up), where our own connections take their local ports.
        const int base = 20000 + static_cast<int>(random() % 1200) * 10;
        bool free = true;
        for (int i = 0; i < 10 && free; ++i) free = Free(base + i);
        if (free) return base;
    }
    return 0;
}

}  // namespace

std::string GameServer::Missing() {
    if (!fs::exists(ServerDir() + "/app.js")) return "no game server in " + ServerDir();
    if (!fs::exists(ServerDir() + "/node_modules/pomelo"))
        return "the game server's packages are not installed";
    if (!fs::exists(MatchLibrary())) return "no native match library at " + MatchLibrary();
    return {};
}

GameServer::GameServer(std::map<std::string, std::string> env) : env_(std::move(env)) {}

GameServer::~GameServer() { Stop(); }

bool GameServer::Start(double timeoutSeconds) {
    if (pid_ > 0) return true;
    base_ = FreeBase();
    if (base_ == 0) return false;
    records_ = (fs::temp_directory_path() / ("banked-server-records-" + std::to_string(base_))).string();
    fs::create_directories(records_);
    const std::string log = records_ + "/servers.log";
    const int parent = ::getpid();
    const int pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::setpgid(0, 0);
        const int out = ::open(log.c_str(), O_CREAT | O_WRONLY | O_APPEND, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        if (::chdir(ServerDir().c_str()) != 0) ::_exit(127);
        ::setenv("BANKED_SERVER_BASE_PORT", std::to_string(base_).c_str(), 1);
        ::setenv("BANKED_PARENT_PID", std::to_string(parent).c_str(), 1);
        ::setenv("BANKED_RECORDS_DIR", records_.c_str(), 1);
        ::setenv("BANKED_MATCH_LIBRARY", MatchLibrary().c_str(), 1);
        for (const auto& [key, value] : env_) ::setenv(key.c_str(), value.c_str(), 1);
        ::execlp("node", "node", "app.js", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    pid_ = pid;
    // The gate (+1) and the two connectors (+3, +5); the match server comes up beside them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        if (LoopbackAccepts(base_ + 1) && LoopbackAccepts(base_ + 3) && LoopbackAccepts(base_ + 5))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Stop();
    return false;
}

int GameServer::KillPlayServers() {
    int killed = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const int pid = std::stoi(name);
        if (::getpgid(pid) != pid_ || pid == pid_) continue;  // only the servers this test started
        std::ifstream in(entry.path() / "cmdline");
        std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
        if (cmdline.find("id=play-server-") == std::string::npos) continue;
        if (::kill(pid, SIGKILL) == 0) ++killed;
    }
    return killed;
}

void GameServer::Stop() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    std::error_code ignored;
    if (!std::getenv("BANKED_KEEP_SERVER_LOGS")) fs::remove_all(records_, ignored);
}

std::string GameServer::LogTail() const {
    std::ifstream in(records_ + "/servers.log");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string all = ss.str();
    return all.size() > 6000 ? all.substr(all.size() - 6000) : all;
}

}  // namespace banked::game::test
