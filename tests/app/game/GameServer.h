#pragma once
// The game's own server (server/: a Pomelo master with a gate, two connectors, a match server
// and two play servers, refereeing with the native match library) on ten consecutive loopback
// ports of its own, in its own process group, stopped with the test. Its folder and library
// are the tree's own unless BANKED_GAME_SERVER_DIR and BANKED_MATCH_LIBRARY name others.
#include <map>
#include <string>

#include "tests/app/game/NodeProcess.h"

namespace banked::game::test {

class GameServer {
  public:
    // env: the server's settings beyond its ports (BANKED_TURN_CLOCK_MS, BANKED_RECONNECT_WAIT_MS).
    explicit GameServer(std::map<std::string, std::string> env);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Why the server cannot run here (its packages or its library missing), or empty.
    static std::string Missing();
    // Starts the servers and waits until the gate and both connectors accept connections.
    bool Start(double timeoutSeconds = 30);
    void Stop();
    int GatePort() const { return base_ + 1; }
    // Where the server writes each match's record, <roomId>.json.
    const std::string& RecordsDir() const { return records_; }
    // Kills the play servers (the master's children started as play servers): the rooms' servers
    // stopping mid-match. The number killed.
    int KillPlayServers();
    std::string LogTail() const;

  private:
    std::map<std::string, std::string> env_;
    int base_ = 0;
    NodeProcess process_;
    std::string records_;
};

}  // namespace banked::game::test
