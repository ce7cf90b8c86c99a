#pragma once
// Which game server the client talks to: a gate host per server and one gate port.
#include <map>
#include <string>

namespace banked::net {

enum class ServerHost {
    LOCALHOST = 0,
    TEST_01 = 1,
    TEST_TW = 2,
    GOOGLE_ALPHA = 3,
    GOOGLE_ALPHA_BAK1 = 4,
    GOOGLE_ALPHA_BAK2 = 5,
    GOOGLE_ALPHA_BAK3 = 6,
    GOOGLE_ALPHA_IP = 7,
};
const char* ToString(ServerHost host);

class NetConfig {
  public:
    // The registered configuration, or nullptr. A NetConfig made while none is registered
    // registers itself; destroying it clears the registration.
    static NetConfig* Instance();

    NetConfig();
    ~NetConfig();
    NetConfig(const NetConfig&) = delete;
    NetConfig& operator=(const NetConfig&) = delete;

    // Gate hosts. Only the local server has an address until a build sets the others: a
    // server whose host is empty cannot be connected to (StartConnect reports it).
    std::map<ServerHost, std::string> servers;
    ServerHost serverHost = ServerHost::LOCALHOST;
    int port = 9527;
    bool ConnectWhileInitialing = true;  // kept for the scene setting; nothing reads it

    std::string GateHost() const;
};

}  // namespace banked::net
