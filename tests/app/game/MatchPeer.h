#pragma once
// The scripted online-match server of tests/peer (match-peer.js) on loopback ports of its own,
// in its own process group, stopped with the test.
#include <map>
#include <string>

#include "tests/app/game/NodeProcess.h"

namespace banked::game::test {

class MatchPeer {
  public:
    // env: PEER_* settings beyond the ports (versions, clock, wait, rack).
    explicit MatchPeer(std::map<std::string, std::string> env);
    ~MatchPeer();
    MatchPeer(const MatchPeer&) = delete;
    MatchPeer& operator=(const MatchPeer&) = delete;

    // Starts the server and waits until both ports accept connections.
    bool Start(double timeoutSeconds = 20);
    void Stop();
    int GatePort() const { return gatePort_; }
    std::string LogTail() const;

  private:
    std::map<std::string, std::string> env_;
    int gatePort_ = 0, connectorPort_ = 0;
    NodeProcess process_;
    std::string logPath_;
};

}  // namespace banked::game::test
