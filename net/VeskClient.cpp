/*
 * Opens a short gate connection to learn a connector's address, then holds a connector connection
 * for requests and pushes, and repeats both steps when asked to resume. Gate callbacks are posted
 * to the main-thread queue, while connector callbacks run where they are raised and share the
 * connection under clientMutex_. Each step has an attempt object whose done flag lets just one of
 * several possible endings answer the caller. Update has to keep running, because the gate timeout
 * and the resume worker advance on the game time it adds up. Callers and listeners are called
 * after the locks are released, so they can call back into the client.
 */
#include "net/VeskClient.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "engine/core/Log.h"
#include "net/protocol/SafeCall.h"

namespace banked::net {
namespace {

constexpr const char* kTag = "VeskClient";
// Points at the registered client without owning it; gOwned holds a client only when Instance had
// to make one.
std::atomic<VeskClient*> gRegistered{nullptr};
std::unique_ptr<VeskClient> gOwned;

// ": <why the connection ended>" when the connection knows, for the failure's words.
std::string WithCause(const pomelo::PomeloClient* connection) {
    const std::string why = connection != nullptr ? connection->CloseReason() : std::string();
    // An empty reason stays empty, so the failure text gets no dangling colon; "reset" would
    // become ": reset".
    return why.empty() ? why : ": " + why;
}

// The gate's "err": numbers are narrowed to 32 bits, null counts as 0, anything else is an error.
int GateErr(const nlohmann::json& data) {
    auto it = data.find("err");
    if (it == data.end() || it->is_null()) return 0;
    // 4294967295 becomes -1 here, which is still non-zero and so still an error.
    if (it->is_number_integer()) return static_cast<int>(static_cast<std::int32_t>(it->get<std::int64_t>()));
    // The fraction is cut off, so 2.7 gives 2. A string such as "5" is not a number and falls
    // through to CONNECT_ERROR_GATE_ERROR.
    if (it->is_number()) return static_cast<int>(it->get<double>());
    return VeskClient::CONNECT_ERROR_GATE_ERROR;
}

}  // namespace

const char* ToString(CLIENT_STATE state) {
    switch (state) {
        case CLIENT_STATE::NOT_CONNECTED:
            return "NOT_CONNECTED";
        case CLIENT_STATE::CONNECTING:
            return "CONNECTING";
        case CLIENT_STATE::CONNECTED:
            return "CONNECTED";
        case CLIENT_STATE::RESUMING:
            return "RESUMING";
    }
    // Reached only by a value outside the enumerators, since each named state returns from the
    // switch.
    return "UNKNOWN";
}

const char* ToString(CONNECTING_STATE state) {
    switch (state) {
        case CONNECTING_STATE::NOT_CONNECTING:
            return "NOT_CONNECTING";
        case CONNECTING_STATE::CONNECTING_GATE:
            return "CONNECTING_GATE";
        case CONNECTING_STATE::CONNECTING_CONNECTOR:
            return "CONNECTING_CONNECTOR";
        case CONNECTING_STATE::CONNECTING_WAIT_RETRY:
            return "CONNECTING_WAIT_RETRY";
        case CONNECTING_STATE::CONNECTING_FAILED:
            return "CONNECTING_FAILED";
    }
    return "UNKNOWN";
}

// One run of the gate step. It completes exactly once: answer, timeout or error.
struct VeskClient::GateAttempt {
    GateCallback callback;
    // A point on the now_ clock in game seconds, not a duration; Update compares it with now_.
    double deadline = 0;
    // Set once OnGateInit succeeds. Until then OnGateState stays quiet, so a failed connect is not
    // reported twice.
    bool socketUp = false;
    bool done = false;
};

// One run of the connector step; completes once, when the handshake is answered or the
// connection fails before that. Touched from the I/O thread and the main thread.
struct VeskClient::ConnectorAttempt {
    ErrCallback callback;
    // Claimed with exchange(true): the handshake, a failure and Close may race on different
    // threads, and whoever gets false back answers the caller.
    std::atomic<bool> done{false};
};

// State of one resume run, stepped by Update. It goes FirstWait, Check, RetryWait, WaitCallback
// and back to Check until an attempt succeeds or the tries are used up. With the default settings
// and a gate that never answers, that is 2 s plus five rounds of 4 s wait and 6 s gate timeout,
// about 52 s.
struct VeskClient::ResumeWorker {
    enum class Step { FirstWait, Check, RetryWait, WaitCallback };
    struct Flags {
        std::atomic<bool> resumed{false};
        std::atomic<bool> callbacked{false};
    };
    Step step = Step::FirstWait;
    double waitUntil = 0;
    int currentResumeTimes = 0;
    // Shared with the callback of the attempt under way. If the worker is replaced, a late
    // completion writes to the old flags and cannot mark the new run as resumed.
    std::shared_ptr<Flags> flags = std::make_shared<Flags>();
};

// Counts a connector callback for as long as it is on the stack, early returns included. Copying
// is deleted because a copy would lower the counter without having raised it.
struct VeskClient::InFlight {
    explicit InFlight(VeskClient* c) : client(c) { ++client->inFlight_; }
    ~InFlight() { --client->inFlight_; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
    VeskClient* client;
};

VeskClient::VeskClient(MainThreadQueue& queue) : queue_(queue) {
    VeskClient* none = nullptr;
    // Registers this client only if none is registered; a further client leaves the first one in
    // place.
    gRegistered.compare_exchange_strong(none, this);
}

VeskClient::~VeskClient() {
    // The worker, the gate and the connector are let go first, so that no new attempt starts while
    // the wait below runs down the callbacks already under way.
    resumeWorker_.reset();
    DropGate();
    Close();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The wait uses real time and ends after five seconds even if a callback has not returned.
    while (inFlight_.load() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    VeskClient* self = this;
    // Clears the registration only if it points at this client, so destroying an unregistered one
    // leaves the other reachable.
    gRegistered.compare_exchange_strong(self, nullptr);
}

VeskClient& VeskClient::Instance() {
    if (VeskClient* c = gRegistered.load()) return *c;
    // The constructor does the registering, so later calls return from the line above.
    gOwned = std::make_unique<VeskClient>();
    return *gOwned;
}

bool VeskClient::Exists() { return gRegistered.load() != nullptr; }

void VeskClient::SetClientState(CLIENT_STATE next) {
    // The lock keeps the logged old state and the store together when two threads change state;
    // readers use the atomic without it.
    std::lock_guard lock(stateMutex_);
    LogInfo(kTag, std::string("Client State ") + ToString(clientState_.load()) + " -> " + ToString(next));
    clientState_ = next;
}

void VeskClient::SetConnectingState(CONNECTING_STATE next) {
    std::lock_guard lock(stateMutex_);
    LogInfo(kTag,
            std::string("Connecting State ") + ToString(connectingState_.load()) + " -> " + ToString(next));
    connectingState_ = next;
}

void VeskClient::Failed() {
    SetConnectingState(CONNECTING_STATE::CONNECTING_FAILED);
    SetClientState(CLIENT_STATE::NOT_CONNECTED);
}

void VeskClient::SetHostPort(const std::string& gateHost, int gatePort) {
    // Only stored here; ConnectGate reads both when it next opens a connection.
    host = gateHost;
    port = gatePort;
}

void VeskClient::Post(std::function<void()> action) {
    // alive_ dies with the client, so an action still queued at that point is skipped instead of
    // running on a destroyed object. The check is made when the action runs, not when it is
    // queued.
    std::weak_ptr<int> alive = alive_;
    queue_.Enqueue([alive, action = std::move(action)] {
        if (alive.lock()) action();
    });
}

// ---- gate ------------------------------------------------------------------------------

void VeskClient::DropGate() {
    if (!clientGate_) return;
    // Callbacks that were already posted still arrive later; they carry their own attempt and are
    // ignored once it is done.
    clientGate_->disconnect();
    clientGate_.reset();
}

void VeskClient::NoteFailure(std::string why) {
    // Has its own lock because connector callbacks call it from I/O threads. The text stays until
    // the next failure replaces it; a later success does not clear it. It is noted before the step
    // finishes, so the caller's callback can already read it.
    std::lock_guard lock(failureMutex_);
    lastConnectFailure_ = std::move(why);
}

std::string VeskClient::LastConnectFailure() const {
    std::lock_guard lock(failureMutex_);
    return lastConnectFailure_;
}

void VeskClient::ConnectGate(GateCallback callback) {
    DropGate();
    if (gateAttempt_ && !gateAttempt_->done) {
        // A new gate step supersedes the one under way; that one still gets its single answer.
        auto old = gateAttempt_;
        old->done = true;
        SafeCall(kTag, old->callback, CONNECT_ERROR_CONNECTING, std::nullopt);
    }
    // Set after the superseded caller was answered, so whatever its callback did to the states is
    // overwritten by the new step.
    SetClientState(CLIENT_STATE::CONNECTING);
    SetConnectingState(CONNECTING_STATE::CONNECTING_GATE);

    auto attempt = std::make_shared<GateAttempt>();
    attempt->callback = std::move(callback);
    // With now_ at 10 and the default timeout of 6, the step expires in the first Update that
    // brings now_ to 16 or more.
    attempt->deadline = now_ + connectGateTimeout;
    gateAttempt_ = attempt;

    clientGate_ = std::make_unique<pomelo::PomeloClient>();
    clientGate_->SetName("gate");
    clientGate_->SetDebugLog(DEBUGLOG);
    // The handlers capture the attempt, so an event from a dropped connection is matched to its
    // own run and not to the newer one. They are attached before initClient so that early events
    // are not missed.
    clientGate_->AddNetWorkStateHandler([this, attempt](pomelo::NetWorkState state) {
        Post([this, attempt, state] { OnGateState(attempt, state); });
    });
    clientGate_->on("server", [this, attempt](const nlohmann::json& data) {
        // The answer is copied into the action, because the reference belongs to the I/O callback
        // and the action runs later.
        Post([this, attempt, data] { OnGateAnswer(attempt, data); });
    });
    clientGate_->initClient(
        host, port, [this, attempt](int err) { Post([this, attempt, err] { OnGateInit(attempt, err); }); });
}

void VeskClient::OnGateInit(const std::shared_ptr<GateAttempt>& attempt, int err) {
    if (attempt->done) return;
    if (err != 0) {
        NoteFailure("the gate at " + host + ":" + std::to_string(port) + " could not be reached (code " +
                    std::to_string(err) + WithCause(clientGate_.get()) + ")");
        // The library's code goes to the caller unchanged, unlike later gate failures, which use
        // the CONNECT_ERROR values.
        FinishGate(attempt, err, std::nullopt);
        return;
    }
    LogInfo(kTag, "Init Gate success");
    attempt->socketUp = true;
    // The handshake answer is only logged. What completes the gate step is the "server" message,
    // handled in OnGateAnswer.
    if (clientGate_)
        clientGate_->connect(nlohmann::json::object(),
                             [](const nlohmann::json&) { LogInfo(kTag, "connect Gate success"); });
}

void VeskClient::OnGateState(const std::shared_ptr<GateAttempt>& attempt, pomelo::NetWorkState state) {
    using S = pomelo::NetWorkState;
    // Before the socket is up, onInit reports the failure with the library's own code.
    if (attempt->done || !attempt->socketUp) return;
    if (state == S::TIMEOUT) {
        // The gate took the connection but went silent (no handshake, or no word since): a timeout.
        NoteFailure("the gate accepted the connection but did not answer in time" +
                    WithCause(gateAttempt_ == attempt ? clientGate_.get() : nullptr));
        LogError(kTag, "gate went silent before it named a connector (TIMEOUT)");
        FinishGate(attempt, CONNECT_ERROR_GATE_TIMEOUT, std::nullopt);
    } else if (state == S::ERROR || state == S::DISCONNECTED || state == S::CLOSED) {
        // The close reason has to be read before FinishGate, which drops the connection that knows
        // it.
        NoteFailure(std::string("the gate connection ended before it named a connector (") +
                    pomelo::NetWorkStateName(state) +
                    WithCause(gateAttempt_ == attempt ? clientGate_.get() : nullptr) + ")");
        LogError(kTag, std::string("gate connection ended before it named a connector (") +
                           pomelo::NetWorkStateName(state) + ")");
        FinishGate(attempt, CONNECT_ERROR_GATE_ERROR, std::nullopt);
    }
}

void VeskClient::OnGateAnswer(const std::shared_ptr<GateAttempt>& attempt, const nlohmann::json& data) {
    if (attempt->done) {
        LogWarning(kTag, "gate answer after the gate step had ended; ignored");
        return;
    }
    if (!data.is_object()) {
        LogError(kTag, "gate answer is not an object: " + data.dump());
        NoteFailure("the gate's answer is not an object");
        FinishGate(attempt, CONNECT_ERROR_GATE_ERROR, data);
        return;
    }
    // A non-zero code is passed on as it is, together with the whole answer, so the caller can
    // look at the other fields.
    if (const int err = GateErr(data); err != 0) {
        LogWarning(kTag, "ShowConfirmDialog: Get Connector Error");
        NoteFailure("the gate answered with err " + std::to_string(err));
        FinishGate(attempt, err, data);
        return;
    }
    const auto h = data.find("host");
    const auto p = data.find("port");
    const bool hostOk = h != data.end() && h->is_string() && !h->get<std::string>().empty();
    // The port must be a JSON integer from 1 to 65535: 0, 65536 and the string "3010" are all
    // refused. The range is checked at 64 bits, before the narrowing below.
    const bool portOk = p != data.end() && p->is_number_integer() && p->get<std::int64_t>() >= 1 &&
                        p->get<std::int64_t>() <= 65535;
    if (!hostOk || !portOk) {
        LogError(kTag, "gate named no usable connector: " + data.dump());
        NoteFailure("the gate named no usable connector");
        FinishGate(attempt, CONNECT_ERROR_GATE_ERROR, data);
        return;
    }
    connectorHost = h->get<std::string>();
    connectorPort = static_cast<int>(p->get<std::int64_t>());
    // The gate has done its work and is closed before the caller hears of success. The client
    // state stays CONNECTING, since the connector step is still to come.
    DropGate();
    SetConnectingState(CONNECTING_STATE::NOT_CONNECTING);
    FinishGate(attempt, 0, data);
}

void VeskClient::FinishGate(const std::shared_ptr<GateAttempt>& attempt, int err,
                            std::optional<nlohmann::json> data) {
    if (attempt->done) return;
    // Marked before anything else, so events caused by dropping the connection or by the callback
    // find the attempt finished.
    attempt->done = true;
    if (err != 0) {
        Failed();
        // Drops the connection only if it belongs to this attempt, so an older run cannot close
        // the gate of a newer one.
        if (gateAttempt_ == attempt) DropGate();
    }
    SafeCall(kTag, attempt->callback, err, std::move(data));
}

// ---- connector -------------------------------------------------------------------------

void VeskClient::ConnectConnector(ErrCallback callback) {
    bool exists;
    {
        std::lock_guard lock(clientMutex_);
        exists = client_ != nullptr;
    }
    // Called after the lock is released, because Close takes clientMutex_ itself and a std::mutex
    // cannot be locked twice by one thread.
    if (exists) Close();

    auto attempt = std::make_shared<ConnectorAttempt>();
    attempt->callback = std::move(callback);
    auto c = std::make_shared<pomelo::PomeloClient>();
    c->SetName("connector");
    c->SetDebugLog(DEBUGLOG);
    c->SetRequestTimeout(requestTimeout);
    // Used by the callbacks only to tell which connection they belong to. Capturing the shared_ptr
    // instead would make the connection own itself through its handlers.
    pomelo::PomeloClient* raw = c.get();
    {
        // Copying the push handlers and publishing client_ happen under one lock, so a handler
        // added by onEvent at the same time is attached exactly once.
        std::lock_guard lock(clientMutex_);
        for (const auto& [route, handlers] : pushHandlers_)
            for (const auto& h : handlers) c->on(route, h);
        client_ = c;
        connectorAttempt_ = attempt;
        clientStateHandler_ = c->AddNetWorkStateHandler([this, raw, attempt](pomelo::NetWorkState state) {
            InFlight guard(this);
            OnConnectorState(raw, attempt, state);
        });
    }
    c->SetKickHandler([this](const std::string& reason) {
        InFlight guard(this);
        OnKicked.Invoke(reason);
    });
    SetConnectingState(CONNECTING_STATE::CONNECTING_CONNECTOR);

    // Started outside the lock, since its callbacks take clientMutex_ through Current and
    // FinishConnector.
    c->initClient(connectorHost, connectorPort, [this, raw, attempt](int err) {
        InFlight guard(this);
        if (err != 0) {
            NoteFailure("the connector at " + connectorHost + ":" + std::to_string(connectorPort) +
                        " could not be reached (code " + std::to_string(err) + WithCause(Current(raw).get()) +
                        ")");
            FinishConnector(raw, attempt, err);
            return;
        }
        std::shared_ptr<pomelo::PomeloClient> current = Current(raw);
        // Close or a newer connection has taken over, and the attempt was answered there.
        if (!current) return;
        current->connect(nlohmann::json::object(), [this, raw, attempt](const nlohmann::json& answer) {
            InFlight guard(this);
            LogInfo(kTag, "handshake: " + answer.dump());
            FinishConnector(raw, attempt, 0);
        });
    });
}

std::shared_ptr<pomelo::PomeloClient> VeskClient::Current(const pomelo::PomeloClient* which) const {
    std::lock_guard lock(clientMutex_);
    // The returned shared_ptr keeps the connection alive while the caller uses it, even if Close
    // lets go of it meanwhile.
    return client_.get() == which ? client_ : nullptr;
}

void VeskClient::FinishConnector(pomelo::PomeloClient* which,
                                 const std::shared_ptr<ConnectorAttempt>& attempt, int err) {
    // The first ending wins; for example, a disconnect reported after a failed init changes
    // nothing.
    if (attempt->done.exchange(true)) return;
    if (err == 0) {
        // Both states are set before the event, so listeners of OnClientInited already see
        // IsReady() as true.
        SetConnectingState(CONNECTING_STATE::NOT_CONNECTING);
        SetClientState(CLIENT_STATE::CONNECTED);
        OnClientInited.Invoke();
        SafeCall(kTag, attempt->callback, 0);
        return;
    }
    // The connection never came up: forget it without raising OnClientDisposed.
    std::shared_ptr<pomelo::PomeloClient> dead;
    {
        std::lock_guard lock(clientMutex_);
        if (client_.get() == which) {
            dead = std::move(client_);
            // The state handler is removed before the disconnect below, so our own disconnect is
            // not reported back as a lost connection.
            dead->RemoveNetWorkStateHandler(clientStateHandler_);
            connectorAttempt_.reset();
        }
    }
    if (dead) dead->disconnect();
    dead.reset();
    Failed();
    SafeCall(kTag, attempt->callback, err);
}

void VeskClient::OnConnectorState(pomelo::PomeloClient* which,
                                  const std::shared_ptr<ConnectorAttempt>& attempt,
                                  pomelo::NetWorkState state) {
    using S = pomelo::NetWorkState;
    if (state != S::CLOSED && state != S::DISCONNECTED && state != S::TIMEOUT) return;
    // Before the handshake, a lost connection is a failed connect step and answers the caller;
    // after it, it is a disposal and goes through Close.
    if (!attempt->done) {
        NoteFailure(std::string("the connector connection ended before its handshake (") +
                    pomelo::NetWorkStateName(state) + WithCause(Current(which).get()) + ")");
        FinishConnector(which, attempt, CONNECT_ERROR);
        return;
    }
    {
        std::lock_guard lock(clientMutex_);
        // A late event from an older connection must not close the one that replaced it.
        if (client_.get() != which) return;
    }
    Close();
}

void VeskClient::Close() {
    LogInfo(kTag, "Close VeskClient");
    std::shared_ptr<pomelo::PomeloClient> c;
    std::shared_ptr<ConnectorAttempt> attempt;
    {
        std::lock_guard lock(clientMutex_);
        // Without a connection nothing changes: no state is touched and OnClientDisposed is not
        // raised, so a second Close is harmless.
        if (!client_) return;
        // Moving the pointer out under the lock lets one caller win when the main thread and the
        // I/O thread close at the same time.
        c = std::move(client_);
        attempt = std::move(connectorAttempt_);
        c->RemoveNetWorkStateHandler(clientStateHandler_);
        clientStateHandler_ = 0;
    }
    try {
        c->disconnect();
    } catch (const std::exception& e) {
        LogError(kTag, std::string("Close Client Exception: ") + e.what());
    }
    c.reset();
    // A connect step still waiting for its handshake gets its single answer here; a finished one
    // has done set and is skipped.
    if (attempt && !attempt->done.exchange(true)) SafeCall(kTag, attempt->callback, CONNECT_ERROR_CONNECTING);
    SetClientState(CLIENT_STATE::NOT_CONNECTED);
    SetConnectingState(CONNECTING_STATE::NOT_CONNECTING);
    OnClientDisposed.Invoke();
}

void VeskClient::ConnectGateAndConnector(ErrCallback callback) {
    ConnectGate([this, callback](int err, const std::optional<nlohmann::json>&) {
        if (err != 0) {
            SafeCall(kTag, callback, err);
            return;
        }
        // OnGateAnswer stored connectorHost and connectorPort before this callback, so the new
        // connection goes to the connector just named.
        ConnectConnector(callback);
    });
}

void VeskClient::request(const std::string& route, const nlohmann::json& data, JsonCallback onResult) {
    std::shared_ptr<pomelo::PomeloClient> c;
    {
        std::lock_guard lock(clientMutex_);
        // The copy keeps the connection alive through the send, so the lock need not be held and
        // onResult may call the client again.
        c = client_;
    }
    if (!c) {
        SafeCall(kTag, onResult,
                 pomelo::MakeErrorAnswer(pomelo::kErrNotConnected, "the client is not connected"));
        return;
    }
    // Applied on each request, so a changed requestTimeout also reaches a connection that is
    // already open.
    c->SetRequestTimeout(requestTimeout);
    c->request(route, data, std::move(onResult));
}

void VeskClient::onEvent(const std::string& route, JsonCallback callback) {
    if (!callback) return;
    std::lock_guard lock(clientMutex_);
    // Kept for later connections and attached to the current one under the same lock;
    // ConnectConnector attaches the whole list again to each new connection.
    pushHandlers_[route].push_back(callback);
    if (client_) client_->on(route, std::move(callback));
}

// ---- resume ----------------------------------------------------------------------------

void VeskClient::ResumeConnect(ErrCallback) {
    // A repeated call during the waiting time does not restart it. Once an attempt runs,
    // ConnectGate has set CONNECTING, and a new call replaces the worker.
    if (getState() == CLIENT_STATE::RESUMING) return;
    SetClientState(CLIENT_STATE::RESUMING);
    SetConnectingState(CONNECTING_STATE::CONNECTING_WAIT_RETRY);
    // The worker last started is the one that runs; one still under way is abandoned, and
    // the completion of its attempt no longer reaches anyone.
    resumeWorker_ = std::make_unique<ResumeWorker>();
    LogInfo(kTag, "Do AutoResumeWorker");
    resumeWorker_->waitUntil = now_ + 2.0;
}

void VeskClient::StepResumeWorker() {
    using Step = ResumeWorker::Step;
    ResumeWorker* w = resumeWorker_.get();
    for (;;) {
        switch (w->step) {
            case Step::FirstWait:
                if (now_ < w->waitUntil) return;
                w->currentResumeTimes = 0;
                w->flags->resumed = false;
                w->flags->callbacked = false;
                w->step = Step::Check;
                break;
            case Step::Check:
                if (w->currentResumeTimes >= maxResumeTimes || w->flags->resumed) {
                    // Read before the reset destroys the worker, and checked apart from the count,
                    // so a success on the last allowed try still raises OnResumed. The worker is
                    // gone before the event, so a listener can start a new resume.
                    const bool resumed = w->flags->resumed;
                    resumeWorker_.reset();
                    if (resumed) {
                        OnResumed.Invoke();
                    } else {
                        OnResumeFailed.Invoke();
                    }
                    return;
                }
                w->step = Step::RetryWait;
                w->waitUntil = now_ + retryWaitTime;
                return;
            case Step::RetryWait: {
                if (now_ < w->waitUntil) return;
                LogInfo(kTag, "Trying to connect gate: " + std::to_string(w->currentResumeTimes) + " of " +
                                  std::to_string(maxResumeTimes));
                // Moved on before the call, which can run callbacks that replace the worker; w is
                // not touched after it.
                w->step = Step::WaitCallback;
                auto flags = w->flags;
                ConnectGateAndConnector([flags](int err) {
                    if (err != 0) {
                        LogInfo(kTag, "Resume Failed");
                    } else {
                        flags->resumed = true;
                        LogInfo(kTag, "Resume success");
                    }
                    // Set last, as this may run on an I/O thread: once the main thread sees
                    // callbacked, resumed already holds the result.
                    flags->callbacked = true;
                });
                return;  // checked again from the next frame on
            }
            case Step::WaitCallback:
                if (!w->flags->callbacked) return;
                w->flags->callbacked = false;
                // Counts finished attempts, successful or not; with the default of 5, the fifth
                // failure makes Check give up.
                ++w->currentResumeTimes;
                w->step = Step::Check;
                break;
        }
        if (resumeWorker_.get() != w) return;
    }
}

void VeskClient::Update(float dt) {
    // Zero or negative steps are ignored, so now_ never runs backwards and deadlines stay valid.
    if (dt > 0) now_ += dt;
    if (gateAttempt_ && !gateAttempt_->done && now_ >= gateAttempt_->deadline) {
        auto attempt = gateAttempt_;
        LogWarning(kTag, "connectingGate Timeout");
        char seconds[32];
        // %g drops needless zeros: 6.0 prints as "6" and 2.5 as "2.5".
        std::snprintf(seconds, sizeof seconds, "%g", connectGateTimeout);
        NoteFailure(std::string("the gate did not name a connector within ") + seconds + " s");
        attempt->done = true;
        // The states are marked failed only if the gate step still owns them; Close, for one, may
        // have set NOT_CONNECTING in the meantime.
        if (GetConnectingState() == CONNECTING_STATE::CONNECTING_GATE) Failed();
        DropGate();
        SafeCall(kTag, attempt->callback, CONNECT_ERROR_GATE_TIMEOUT, std::nullopt);
    }
    // Runs after the timeout check, so an attempt that has just timed out is counted by the worker
    // in the same frame.
    if (resumeWorker_) StepResumeWorker();
}

}  // namespace banked::net
