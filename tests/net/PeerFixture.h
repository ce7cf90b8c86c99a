#pragma once
// The test game server from tests/peer (a Pomelo master with a gate and a connector) on
// loopback ports of its own, started in its own process group and stopped with it.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "net/MainThreadQueue.h"
#include "net/VeskClient.h"

namespace banked::net::test {

class PeerServer {
  public:
    struct Options {
        std::string gateMode = "answer";  // answer, silent, error, badport, emptyhost
        int heartbeatSeconds = 1;
    };

    PeerServer() : PeerServer(Options{}) {}
    explicit PeerServer(Options options);
    ~PeerServer();
    PeerServer(const PeerServer&) = delete;
    PeerServer& operator=(const PeerServer&) = delete;

    // Starts the servers and waits until the gate and connector ports accept connections.
    bool Start(double timeoutSeconds = 30);
    bool Running() const { return pid_ > 0; }
    void Stop();
    // Stops every server process without closing its sockets: a server that hangs.
    void Freeze();
    void Thaw();

    int GatePort() const { return gatePort_; }
    int ConnectorPort() const { return connectorPort_; }
    const std::string& LogPath() const { return logPath_; }
    std::string LogTail() const;

  private:
    Options options_;
    int gatePort_ = 0, connectorPort_ = 0, masterPort_ = 0, gateRpcPort_ = 0, connectorRpcPort_ = 0;
    int pid_ = -1;
    std::string logPath_;
};

// One frame: drain the queue, then advance the client on real elapsed time.
class Frames {
  public:
    Frames(VeskClient& client, MainThreadQueue& queue) : client_(client), queue_(queue) {}
    void Step();
    // Frames until `done` holds; false when `seconds` ran out first.
    bool Until(const std::function<bool()>& done, double seconds);
    void For(double seconds) {
        Until([] { return false; }, seconds);
    }
    int Count() const { return frames_; }

  private:
    VeskClient& client_;
    MainThreadQueue& queue_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    int frames_ = 0;
};

bool PeerInstalled();

// One server (heartbeat 2 s, gate answering) shared by the tests of this process that need
// nothing special of it; stopped when the process exits.
PeerServer& SharedPeer();

}  // namespace banked::net::test
