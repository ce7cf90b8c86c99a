/*
 * Runs a Node game server for a test on a free block of loopback ports. Start picks the base port,
 * derives the records folder from it and passes both to the child in its environment, so GatePort,
 * RecordsDir and LogTail mean something only after Start. Missing looks up the same paths that
 * Start launches from, so it can be asked beforehand. The process group held by process_ is what
 * KillPlayServers searches.
 */
#include "tests/app/game/GameServer.h"

#include "tests/app/game/NodeProcess.h"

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
    // A variable set to the empty string counts as unset, here and for the match library.
    const char* dir = std::getenv("BANKED_GAME_SERVER_DIR");
    return dir && *dir ? dir : std::string(BANKED_SOURCE_DIR) + "/server";
}

std::string MatchLibrary() {
    const char* lib = std::getenv("BANKED_MATCH_LIBRARY");
    return lib && *lib ? lib : std::string(BANKED_BINARY_DIR) + "/match/capi/libbanked_match_c.so";
}

// The acceptor closes on return, so the probe holds nothing and the server can bind the port
// itself.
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
        // Bases run from 20000 to 31990 in tens, so two blocks either coincide or share no port.
        // The first taken port ends the check of a block; 50 failed draws give 0, which Start
        // reports as failure.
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
    if (process_.Running()) return true;
    base_ = FreeBase();
    if (base_ == 0) return false;
    records_ = (fs::temp_directory_path() / ("banked-server-records-" + std::to_string(base_))).string();
    fs::create_directories(records_);
    NodeLaunch launch{ServerDir(), "app.js", records_ + "/servers.log", env_, {}};
    // Set after env_ is copied in, so these values win over a caller's entry of the same name.
    launch.env["BANKED_SERVER_BASE_PORT"] = std::to_string(base_);
    launch.env["BANKED_PARENT_PID"] = std::to_string(::getpid());
    launch.env["BANKED_RECORDS_DIR"] = records_;
    launch.env["BANKED_MATCH_LIBRARY"] = MatchLibrary();
    // The gate (+1) and the two connectors (+3, +5); the match server comes up beside them.
    launch.readyPorts = {base_ + 1, base_ + 3, base_ + 5};
    return process_.Start(launch, timeoutSeconds);
}

int GameServer::KillPlayServers() {
    int killed = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // In /proc only the all-digit names are processes, so std::stoi sees nothing else.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const int pid = std::stoi(name);
        // The group leader is spared; a process that has just ended gives -1 and matches no group.
        if (::getpgid(pid) != process_.Group() || pid == process_.Group())
            continue;  // only the servers this test started
        std::ifstream in(entry.path() / "cmdline");
        std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
        if (cmdline.find("id=play-server-") == std::string::npos) continue;
        if (::kill(pid, SIGKILL) == 0) ++killed;
    }
    return killed;
}

void GameServer::Stop() {
    if (!process_.Running()) return;
    // The server stops first, so the folder is not removed under a running writer.
    process_.Stop();
    std::error_code ignored;
    if (!std::getenv("BANKED_KEEP_SERVER_LOGS")) fs::remove_all(records_, ignored);
}

std::string GameServer::LogTail() const { return test::LogTail(records_ + "/servers.log", 6000); }

}  // namespace banked::game::test
