#pragma once
// A Pomelo protocol client on asio: one connection, one I/O thread of its own.
//
//   auto c = std::make_unique<PomeloClient>();
//   c->initClient("127.0.0.1", 3010, [&](int err) {             // socket up (or not)
//       if (err == 0) c->connect({}, [](const json& answer) {});  // handshake
//   });
//   c->request("connector.entryHandler.echo", {{"a", 1}}, [](const json& answer) {});
//   c->on("play.hit", [](const json& push) {});
//
// Every callback runs on the I/O thread. The client sends heartbeats at the interval the
// server's handshake gives and closes the connection (state TIMEOUT) when the server has been
// silent for two intervals. Requests made after initClient and before the handshake completes
// wait for it (and are answered kErrNotConnected if the socket cannot be opened).
//
// A request is answered exactly once. When the client itself has to answer (not connected,
// timed out, connection closed, undecodable response) the answer is an object holding "err"
// (one of the codes below) and "reason", the same convention the game server uses.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace banked::net::pomelo {

enum class NetWorkState {
    CLOSED = 0,
    CONNECTING = 1,
    CONNECTED = 2,
    DISCONNECTED = 3,
    TIMEOUT = 4,
    ERROR = 5
};
const char* NetWorkStateName(NetWorkState state);

// Codes of the answers the client makes itself.
inline constexpr int kErrNotConnected = 1000;
inline constexpr int kErrRequestTimeout = 1001;
inline constexpr int kErrBadResponse = 1002;
inline constexpr int kErrConnectionClosed = 1003;
inline constexpr int kErrBadRequest = 1004;
// The code initClient reports when the socket could not be opened.
inline constexpr int kInitConnectFailed = 1;

nlohmann::json MakeErrorAnswer(int code, const std::string& reason);

class PomeloClient {
  public:
    using InitCallback = std::function<void(int err)>;
    using JsonCallback = std::function<void(const nlohmann::json&)>;
    using StateHandler = std::function<void(NetWorkState)>;
    using KickHandler = std::function<void(const std::string& reason)>;

    PomeloClient();
    // Closes the connection. Safe to run on the client's own I/O thread (from one of its
    // callbacks); no state handler is called once the destructor has begun.
    ~PomeloClient();
    PomeloClient(const PomeloClient&) = delete;
    PomeloClient& operator=(const PomeloClient&) = delete;

    // Settings; set them before initClient.
    void SetName(const std::string& name);
    std::string Name() const;
    // The traffic log: every message in and out at debug level. Off by default.
    void SetDebugLog(bool on);
    void SetRequestTimeout(double seconds);
    void SetConnectTimeout(double seconds);

    // Opens the socket; onInit(0) once connected, onInit(kInitConnectFailed) otherwise.
    void initClient(const std::string& host, int port, InitCallback onInit);
    // Sends the handshake with this user object; `onHandshake` gets the server's answer once
    // it is accepted. A refused handshake is logged and closes the connection.
    void connect(const nlohmann::json& user, JsonCallback onHandshake);

    std::uint64_t AddNetWorkStateHandler(StateHandler handler);
    void RemoveNetWorkStateHandler(std::uint64_t id);
    // Called with the server's reason when it kicks this client (the connection then closes).
    void SetKickHandler(KickHandler handler);

    // Push handlers by route; they may be registered before initClient.
    void on(const std::string& route, JsonCallback handler);
    void request(const std::string& route, const nlohmann::json& message, JsonCallback onResult);
    void notify(const std::string& route, const nlohmann::json& message);
    // Closes the connection (state CLOSED); pending requests are answered kErrConnectionClosed.
    void disconnect();

    NetWorkState State() const;
    bool HandshakeDone() const;
    // Why the connection ended ("handshake failed: ...", "broken stream from the server: ..."),
    // as logged; empty while it has not. Any thread.
    std::string CloseReason() const;

    struct Impl;

  private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace banked::net::pomelo
