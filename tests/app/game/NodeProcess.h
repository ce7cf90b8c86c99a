#pragma once
// A Node server the online tests start: its own process group (so Stop takes every server it
// forks with it), its output in a log file, ready once each of its ports accepts a connection.
#include <map>
#include <string>
#include <vector>

namespace banked::game::test {

struct NodeLaunch {
    std::string dir;     // the folder it runs in
    std::string script;  // the script node runs there
    std::string logPath;
    std::map<std::string, std::string> env;
    std::vector<int> readyPorts;  // loopback ports that accept once it is up
};

class NodeProcess {
  public:
    NodeProcess() = default;
    ~NodeProcess() { Stop(); }
    NodeProcess(const NodeProcess&) = delete;
    NodeProcess& operator=(const NodeProcess&) = delete;

    // Starts it and waits until every ready port accepts; false (and stopped) when it exits first
    // or the time runs out.
    bool Start(const NodeLaunch& launch, double timeoutSeconds);
    // Kills the whole group and reaps it.
    void Stop();
    bool Running() const { return pid_ > 0; }
    // The process group: the servers it forked share it.
    int Group() const { return pid_; }

  private:
    int pid_ = -1;
};

// The last `bytes` of a log file, for a failing test's message.
std::string LogTail(const std::string& path, std::size_t bytes = 4000);

}  // namespace banked::game::test
