#pragma once
// The game's connection to its game server: a short gate connection that names a connector,
// then the lasting connector connection that carries requests and pushes, and a resume worker
// that retries both a bounded number of times.
//
// Everything public is called on the main thread, which must also call Update(dt) every frame
// (it runs the gate timer and the resume worker on game time) and drain the main-thread queue
// (MainThreadQueue::Drain). The connection's own callbacks run on its I/O threads; the
// fields they share with the main thread are atomics or under a lock.
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/MainThreadQueue.h"
#include "net/SyncEvent.h"
#include "net/protocol/PomeloClient.h"

namespace banked::net {

enum class CLIENT_STATE { NOT_CONNECTED = 0, CONNECTING = 1, CONNECTED = 2, RESUMING = 3 };
enum class CONNECTING_STATE {
    NOT_CONNECTING = 0,
    CONNECTING_GATE = 1,
    CONNECTING_CONNECTOR = 2,
    CONNECTING_WAIT_RETRY = 3,
    CONNECTING_FAILED = 4,
};
const char* ToString(CLIENT_STATE state);
const char* ToString(CONNECTING_STATE state);

class VeskClient {
  public:
    static constexpr int CONNECT_ERROR = 1;
    static constexpr int CONNECT_ERROR_GATE_TIMEOUT = 2;
    static constexpr int CONNECT_ERROR_GATE_ERROR = 3;
    static constexpr int CONNECT_ERROR_CONNECTING = 4;

    using GateCallback = std::function<void(int err, std::optional<nlohmann::json> data)>;
    using ErrCallback = std::function<void(int err)>;
    using JsonCallback = pomelo::PomeloClient::JsonCallback;

    explicit VeskClient(MainThreadQueue& queue = MainThreadQueue::Shared());
    ~VeskClient();
    VeskClient(const VeskClient&) = delete;
    VeskClient& operator=(const VeskClient&) = delete;

    // The registered client, made on first use. A VeskClient made while none is registered
    // registers itself; destroying it clears the registration.
    static VeskClient& Instance();
    static bool Exists();

    // Events. OnClientInited and OnClientDisposed may be raised on an I/O thread; OnResumed
    // and OnResumeFailed on the main thread. OnKicked carries the server's reason (I/O thread).
    SyncEvent<> OnClientInited;
    SyncEvent<> OnClientDisposed;
    SyncEvent<> OnResumed;
    SyncEvent<> OnResumeFailed;
    SyncEvent<std::string> OnKicked;

    // Settings (main thread).
    std::string host;
    int port = 0;
    std::string connectorHost;
    int connectorPort = 0;
    float connectGateTimeout = 6.0f;
    int maxResumeTimes = 5;
    float retryWaitTime = 4.0f;
    // The connection's traffic log; off so a shipped build does not log every message.
    bool DEBUGLOG = false;
    // How long a request waits for its answer before it is answered 1001 (from the request on).
    double requestTimeout = 10.0;

    void ConnectGate(GateCallback callback);
    void ConnectConnector(ErrCallback callback);
    void ResumeConnect(ErrCallback callback = nullptr);
    void Close();

    // Sends a request on the connector connection; without one the answer is at once
    // {"err": 1000}. onResult runs on an I/O thread (or at once on the caller's).
    void request(const std::string& route, const nlohmann::json& data, JsonCallback onResult);
    // Registers a push handler (I/O thread). It stays registered for every later connector
    // connection too, so a resumed connection hears the same pushes.
    void onEvent(const std::string& route, JsonCallback callback);

    bool IsReady() const { return getState() == CLIENT_STATE::CONNECTED; }
    CLIENT_STATE getState() const { return clientState_.load(); }
    CONNECTING_STATE GetConnectingState() const { return connectingState_.load(); }
    void SetHostPort(const std::string& gateHost, int gatePort);

    // Per frame on the main thread: game time for the gate timer and the resume worker.
    void Update(float dt);
    bool ResumeWorkerRunning() const { return resumeWorker_ != nullptr; }
    // Why the last gate or connector step failed, in words ("the gate accepted the connection
    // but did not answer in time"); empty before any failure. Any thread.
    std::string LastConnectFailure() const;
    MainThreadQueue& Queue() { return queue_; }

  private:
    struct GateAttempt;
    struct ConnectorAttempt;
    struct ResumeWorker;

    void NoteFailure(std::string why);
    void SetClientState(CLIENT_STATE next);
    void SetConnectingState(CONNECTING_STATE next);
    void Failed();  // the connecting state, then the client state, as every failure does
    void ConnectGateAndConnector(ErrCallback callback);

    void Post(std::function<void()> action);
    void OnGateInit(const std::shared_ptr<GateAttempt>& attempt, int err);
    void OnGateState(const std::shared_ptr<GateAttempt>& attempt, pomelo::NetWorkState state);
    void OnGateAnswer(const std::shared_ptr<GateAttempt>& attempt, const nlohmann::json& data);
    void FinishGate(const std::shared_ptr<GateAttempt>& attempt, int err, std::optional<nlohmann::json> data);
    void DropGate();

    void OnConnectorState(pomelo::PomeloClient* which, const std::shared_ptr<ConnectorAttempt>& attempt,
                          pomelo::NetWorkState state);
    void FinishConnector(pomelo::PomeloClient* which, const std::shared_ptr<ConnectorAttempt>& attempt,
                         int err);
    void StepResumeWorker();
    // The connector connection if it is still `which`, else nothing.
    std::shared_ptr<pomelo::PomeloClient> Current(const pomelo::PomeloClient* which) const;

    // Connector callbacks running on an I/O thread right now; the destructor waits for them,
    // since a connection that failed is let go from its own thread and cannot be joined.
    struct InFlight;
    std::atomic<int> inFlight_{0};

    MainThreadQueue& queue_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted work checks it still runs on us
    std::mutex stateMutex_;
    std::atomic<CLIENT_STATE> clientState_{CLIENT_STATE::NOT_CONNECTED};
    std::atomic<CONNECTING_STATE> connectingState_{CONNECTING_STATE::NOT_CONNECTING};
    double now_ = 0;  // game time, main thread

    // The gate side lives on the main thread only: its I/O callbacks post to the queue.
    std::unique_ptr<pomelo::PomeloClient> clientGate_;
    std::shared_ptr<GateAttempt> gateAttempt_;

    // The connector is shared with its I/O thread, which closes it when the connection drops.
    mutable std::mutex clientMutex_;
    std::shared_ptr<pomelo::PomeloClient> client_;
    std::uint64_t clientStateHandler_ = 0;
    std::shared_ptr<ConnectorAttempt> connectorAttempt_;
    std::unordered_map<std::string, std::vector<JsonCallback>> pushHandlers_;

    std::unique_ptr<ResumeWorker> resumeWorker_;

    mutable std::mutex failureMutex_;
    std::string lastConnectFailure_;
};

}  // namespace banked::net
