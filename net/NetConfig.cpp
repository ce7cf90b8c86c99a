/*
 * Holds the gate host table and registers one configuration process-wide through an atomic
 * pointer. The first NetConfig made takes the slot; a later one works as an object but is not what
 * Instance returns.
 */
#include "net/NetConfig.h"

#include <atomic>

namespace banked::net {
namespace {
std::atomic<NetConfig*> gConfig{nullptr};
}

const char* ToString(ServerHost host) {
    switch (host) {
        case ServerHost::LOCALHOST:
            return "LOCALHOST";
        case ServerHost::TEST_01:
            return "TEST_01";
        case ServerHost::TEST_TW:
            return "TEST_TW";
        case ServerHost::GOOGLE_ALPHA:
            return "GOOGLE_ALPHA";
        case ServerHost::GOOGLE_ALPHA_BAK1:
            return "GOOGLE_ALPHA_BAK1";
        case ServerHost::GOOGLE_ALPHA_BAK2:
            return "GOOGLE_ALPHA_BAK2";
        case ServerHost::GOOGLE_ALPHA_BAK3:
            return "GOOGLE_ALPHA_BAK3";
        case ServerHost::GOOGLE_ALPHA_IP:
            return "GOOGLE_ALPHA_IP";
    }
    return "UNKNOWN";
}

NetConfig* NetConfig::Instance() { return gConfig.load(); }

NetConfig::NetConfig() {
    servers = {
        {ServerHost::LOCALHOST, "127.0.0.1"},
        {ServerHost::TEST_01, ""},
        {ServerHost::TEST_TW, ""},
        {ServerHost::GOOGLE_ALPHA, ""},
        {ServerHost::GOOGLE_ALPHA_BAK1, ""},
        {ServerHost::GOOGLE_ALPHA_BAK2, ""},
        {ServerHost::GOOGLE_ALPHA_BAK3, ""},
        {ServerHost::GOOGLE_ALPHA_IP, ""},
    };
    NetConfig* none = nullptr;
    // The exchange succeeds only on an empty slot, so an existing registration is not replaced.
    gConfig.compare_exchange_strong(none, this);
}

NetConfig::~NetConfig() {
    NetConfig* self = this;
    // Clears the slot only if it holds this object, so destroying an unregistered configuration
    // leaves the registered one in place.
    gConfig.compare_exchange_strong(self, nullptr);
}

std::string NetConfig::GateHost() const {
    // Uses find because operator[] would insert a missing server.
    auto it = servers.find(serverHost);
    return it == servers.end() ? std::string() : it->second;
}

}  // namespace banked::net
