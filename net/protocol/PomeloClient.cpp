/*
 * Runs one Pomelo connection on a thread of its own: resolve and connect, handshake, then messages
 * and heartbeats until something closes it. The public methods mostly post work to that thread,
 * where the connection's state lives without locks; settings and handler tables are shared through
 * a mutex or atomics. Incoming bytes go through the decoder to a handler for their package type,
 * and outgoing messages through encoding to a single write queue. The order is initClient, then
 * connect once the socket is open; requests made in between wait for the handshake answer. After a
 * shutdown the client is finished and does not reopen.
 */
#include "net/protocol/PomeloClient.h"

#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "net/protocol/SafeCall.h"
#include "net/protocol/Handshake.h"
#include "net/protocol/JsonBody.h"
#include "net/protocol/Message.h"
#include "net/protocol/Package.h"

namespace banked::net::pomelo {
namespace {

constexpr const char* kTag = "Pomelo";
using Clock = std::chrono::steady_clock;
// Timeouts and heartbeats are checked at this pace, so they take effect up to about 50 ms after
// they fall due.
constexpr auto kTick = std::chrono::milliseconds(50);

Clock::duration Seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

// Renders bytes for the log, cut at the limit so a large body cannot flood it; an 80-byte limit on
// a 200-byte body gives 80 bytes and three dots.
std::string Text(std::span<const std::uint8_t> bytes, std::size_t limit = 512) {
    std::string s(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), limit)));
    if (bytes.size() > limit) s += "...";
    return s;
}

}  // namespace

const char* NetWorkStateName(NetWorkState state) {
    switch (state) {
        case NetWorkState::CLOSED:
            return "CLOSED";
        case NetWorkState::CONNECTING:
            return "CONNECTING";
        case NetWorkState::CONNECTED:
            return "CONNECTED";
        case NetWorkState::DISCONNECTED:
            return "DISCONNECTED";
        case NetWorkState::TIMEOUT:
            return "TIMEOUT";
        case NetWorkState::ERROR:
            return "ERROR";
    }
    return "UNKNOWN";
}

// Local failures take the same err and reason shape the server uses for a refusal, so a request
// callback has one form of error to look at.
nlohmann::json MakeErrorAnswer(int code, const std::string& reason) {
    return nlohmann::json{{"err", code}, {"reason", reason}};
}

// Held through shared_ptr by the client, by the thread and by pending asynchronous operations, so
// a completion that arrives after the client object is gone still finds its state alive.
struct PomeloClient::Impl : std::enable_shared_from_this<PomeloClient::Impl> {
    asio::io_context io;
    // Keeps io.run from returning while there is nothing to do, such as between Start and the
    // first posted job. The destructor releases it so that the thread can end.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    asio::ip::tcp::resolver resolver{io};
    asio::ip::tcp::socket socket{io};
    asio::steady_timer ticker{io};
    asio::steady_timer connectTimer{io};
    std::mutex startMutex;
    std::thread thread;
    std::atomic<bool> started{false};
    // Starts as the id of no thread, so OnIoThread is false until the thread has stored its own
    // id.
    std::atomic<std::thread::id> ioThreadId{};

    // Settings and handlers, touched from any thread.
    mutable std::mutex mutex;
    std::string name = "client";
    std::map<std::uint64_t, StateHandler> stateHandlers;
    std::uint64_t lastHandlerId = 0;
    std::unordered_map<std::string, std::vector<JsonCallback>> pushHandlers;
    KickHandler kickHandler;
    std::atomic<bool> debugLog{false};
    std::atomic<double> requestTimeout{10.0};
    std::atomic<double> connectTimeout{5.0};
    std::atomic<NetWorkState> state{NetWorkState::CLOSED};
    std::atomic<bool> handshakeDone{false};
    std::atomic<bool> silenced{false};  // the owner is gone: no more state callbacks
    std::string closeReason;            // under `mutex`

    // I/O thread only.
    bool opened = false;  // initClient has begun; requests wait for the handshake from here on
    // True from a successful connect until Shutdown. Completion handlers test it first, since a
    // cancelled operation still calls its handler after the socket has closed.
    bool socketOpen = false;
    bool finished = false;  // shut down for good
    PackageDecoder decoder;
    std::array<std::uint8_t, 64 * 1024> readBuffer{};
    // New bytes collect here while the other buffer is being written; asio reads that one in
    // place, so it must not grow or move until the write completes.
    std::vector<std::uint8_t> writeQueue;
    std::vector<std::uint8_t> writing;
    bool writeInFlight = false;
    JsonCallback onHandshake;
    RouteDictionary dictionary;
    int heartbeatSeconds = 0;
    bool handshakeSent = false;
    Clock::time_point handshakeSentAt;
    Clock::time_point lastReceive;
    Clock::time_point lastHeartbeat;
    struct Pending {
        Clock::time_point deadline;
        JsonCallback onResult;
    };
    // Requests without an answer yet, keyed by id, including those still waiting in
    // beforeHandshake. Taking an entry out is what entitles code to call its callback, so a
    // request is not answered twice.
    std::map<std::uint32_t, Pending> pending;
    std::uint32_t lastId = 0;
    struct Outgoing {
        MessageType type;
        std::uint32_t id;
        std::string route;
        std::string body;
    };
    std::deque<Outgoing> beforeHandshake;

    std::string Name() const {
        std::lock_guard lock(mutex);
        return name;
    }
    std::string Prefix() const { return "[" + Name() + "] "; }

    // Can be called repeatedly and from several threads; the mutex lets one caller create the
    // thread. The lambda's shared pointer keeps this object alive as long as the thread runs.
    void Start() {
        std::lock_guard lock(startMutex);
        if (started) return;
        auto self = shared_from_this();
        thread = std::thread([self] {
            self->ioThreadId = std::this_thread::get_id();
            self->io.run();
        });
        started = true;
    }

    bool OnIoThread() const { return ioThreadId.load() == std::this_thread::get_id(); }

    // Stores the state before calling anyone, so a handler that asks State() sees the new value.
    // The handlers are copied and called without the lock, because one that adds or removes a
    // handler would otherwise block on the mutex. A handler removed from another thread meanwhile
    // can therefore still get this one call.
    void SetState(NetWorkState next) {
        state = next;
        if (silenced) return;
        std::vector<StateHandler> handlers;
        {
            std::lock_guard lock(mutex);
            for (auto& [id, h] : stateHandlers) handlers.push_back(h);
        }
        for (auto& h : handlers) SafeCall(kTag, h, next);
    }

    // ---- opening -------------------------------------------------------------------------
    void Open(const std::string& host, int port, InitCallback onInit) {
        if (finished || socketOpen) {
            LogError(kTag, Prefix() + "initClient on a client that is already in use");
            SafeCall(kTag, onInit, kInitConnectFailed);
            return;
        }
        // This refusal leaves finished unset, so the caller may try again with a corrected host or
        // port.
        if (host.empty() || port < 1 || port > 65535) {
            const std::string why = "cannot connect to '" + host + "' port " + std::to_string(port);
            LogError(kTag, Prefix() + why);
            NoteCloseReason(why);
            SetState(NetWorkState::ERROR);
            SafeCall(kTag, onInit, kInitConnectFailed);
            return;
        }
        // From here on requests are queued for the handshake instead of being refused.
        opened = true;
        SetState(NetWorkState::CONNECTING);
        auto self = shared_from_this();
        // Shared by the timer, resolver and connect callbacks of this attempt. The first to settle
        // it sets the flag and the rest return, so onInit hears one outcome even if the timer
        // expires just as the connection succeeds.
        auto done = std::make_shared<bool>(false);
        auto fail = [self, done, onInit](const std::string& why) {
            if (*done) return;
            *done = true;
            self->connectTimer.cancel();
            asio::error_code ignored;
            self->socket.close(ignored);
            // Read before the next line overwrites it. If already set, Shutdown has run and
            // recorded its own reason and state, so this path must neither replace the reason nor
            // report ERROR.
            const bool abandoned = self->finished;
            self->finished = true;
            if (!abandoned) self->NoteCloseReason(why);
            if (abandoned) {  // disconnected while connecting: not a fault of the server
                Log(LogLevel::Debug, kTag, self->Prefix() + "connect abandoned");
            } else {
                LogError(kTag, self->Prefix() + why);
                self->SetState(NetWorkState::ERROR);
            }
            // The caller learns of the failed connect first; then requests queued while connecting
            // get their error answers.
            SafeCall(kTag, onInit, kInitConnectFailed);
            self->AnswerAll(kErrNotConnected, "the client could not connect");
        };
        connectTimer.expires_after(Seconds(connectTimeout.load()));
        // Cancelling the timer also calls this, with an error code, so only a real expiry counts
        // as a timeout.
        connectTimer.async_wait([fail](const asio::error_code& ec) {
            if (!ec) fail("connect timed out");
        });
        resolver.async_resolve(host, std::to_string(port),
                               [self, done, onInit, fail](const asio::error_code& ec,
                                                          asio::ip::tcp::resolver::results_type results) {
                                   if (*done) return;
                                   // A disconnect while resolving must not open the socket afterwards.
                                   if (self->finished) return fail("disconnected while connecting");
                                   if (ec) return fail("cannot resolve the host: " + ec.message());
                                   asio::async_connect(
                                       self->socket, results,
                                       [self, done, onInit, fail](const asio::error_code& ec2, const auto&) {
                                           if (*done) return;
                                           if (self->finished) return fail("disconnected while connecting");
                                           if (ec2) return fail("cannot connect: " + ec2.message());
                                           *done = true;
                                           self->connectTimer.cancel();
                                           asio::error_code ignored;
                                           // Sends small packages at once instead of letting TCP
                                           // hold them back to merge them. The connection works
                                           // without the option, so a failure to set it is
                                           // ignored.
                                           self->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
                                           // The flag must be set before Read and Tick, whose
                                           // handlers stop when it is false. The receive time
                                           // starts now, so silence is measured from the connect.
                                           self->socketOpen = true;
                                           self->lastReceive = Clock::now();
                                           self->SetState(NetWorkState::CONNECTED);
                                           self->Read();
                                           self->Tick();
                                           SafeCall(kTag, onInit, 0);
                                       });
                               });
    }

    // Needs the open socket, so connect belongs after onInit has reported 0; earlier, this logs
    // and returns without calling the callback. The time noted here starts the wait for the
    // answer, which OnTick limits with the connect timeout.
    void Handshake(const nlohmann::json& user, JsonCallback callback) {
        if (!socketOpen) {
            LogError(kTag, Prefix() + "connect before the socket is open");
            return;
        }
        onHandshake = std::move(callback);
        handshakeSent = true;
        handshakeSentAt = Clock::now();
        const auto body = HandshakeRequestBody(user);
        Send(EncodePackage(PackageType::Handshake, body));
        if (debugLog) LogInfo(kTag, Prefix() + "handshake out: " + Text(body));
    }

    // ---- reading -------------------------------------------------------------------------
    void Read() {
        auto self = shared_from_this();
        socket.async_read_some(asio::buffer(readBuffer), [self](const asio::error_code& ec, std::size_t n) {
            // Shutdown clears the flag before closing the socket, so the read it cancels ends here
            // and is not reported as a second disconnect.
            if (!self->socketOpen) return;
            if (ec) {
                if (ec == asio::error::operation_aborted) return;
                // Buffered bytes mean the stream stopped inside a package, so data was lost; that
                // is told apart from a close on a package boundary. For example, a head announcing
                // 100 bytes followed by 40 and then the end lands here.
                if (self->decoder.Pending()) {
                    self->Shutdown(
                        NetWorkState::DISCONNECTED,
                        "connection closed by the server in the middle of a package (" + ec.message() + ")",
                        LogLevel::Warning);
                    return;
                }
                self->Shutdown(NetWorkState::DISCONNECTED,
                               "connection closed by the server (" + ec.message() + ")",
                               ec == asio::error::eof ? LogLevel::Info : LogLevel::Warning);
                return;
            }
            self->lastReceive = Clock::now();
            std::vector<Package> packages;
            // One read may complete several packages or none. Those completed before a fault in
            // the stream are handled first, and the connection is closed for the fault afterwards.
            const bool ok = self->decoder.Feed(std::span(self->readBuffer.data(), n), packages);
            for (auto& p : packages) {
                if (!self->socketOpen) return;
                if (!self->HandleGuarded(p)) return;
            }
            if (!ok) {
                self->Shutdown(NetWorkState::DISCONNECTED,
                               "broken stream from the server: " + self->decoder.Error(), LogLevel::Error);
                return;
            }
            // The next read starts after all packages of this one are handled, so one read at a
            // time uses the buffer and packages keep their order.
            if (self->socketOpen) self->Read();
        });
    }

    // One package from the server must never take the I/O thread (and so the game) down: what
    // its handling throws closes this connection with the reason. False once closed.
    bool HandleGuarded(const Package& p) {
        std::string failure;
        try {
            Handle(p);
            return socketOpen;
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown exception";
        }
        Shutdown(NetWorkState::DISCONNECTED,
                 std::string("a ") + PackageTypeName(p.type) +
                     " package from the server could not be handled (" + failure + "): closing",
                 LogLevel::Error);
        return false;
    }

    void Handle(const Package& p) {
        switch (p.type) {
            case PackageType::Handshake:
                return HandleHandshake(p);
            case PackageType::Heartbeat:
                // Nothing to answer: Read has already noted the time of arrival, which is what the
                // silence check uses.
                return;
            case PackageType::Data:
                return HandleData(p);
            case PackageType::Kick:
                return HandleKick(p);
            case PackageType::HandshakeAck:
                LogWarning(kTag, Prefix() + "unexpected handshake acknowledgement from the server");
                return;
        }
    }

    void HandleHandshake(const Package& p) {
        // Messages may already be using the dictionary and heartbeat interval of the first answer,
        // so they are not replaced midway.
        if (handshakeDone) {
            LogWarning(kTag, Prefix() + "second handshake answer ignored");
            return;
        }
        if (debugLog) LogInfo(kTag, Prefix() + "handshake in: " + Text(p.body));
        std::string error;
        auto answer = ParseHandshakeAnswer(p.body, &error);
        if (!answer) {
            Shutdown(NetWorkState::DISCONNECTED, "handshake failed: " + error, LogLevel::Error);
            return;
        }
        // The dictionary must be in place before the queue is sent, since SendMessage looks up
        // route codes in it. The acknowledgement goes out ahead of the queued messages, which keep
        // the order they were made in, and the caller's callback comes last.
        dictionary = std::move(answer->dictionary);
        heartbeatSeconds = answer->heartbeatSeconds;
        Send(EncodePackage(PackageType::HandshakeAck));
        handshakeDone = true;
        lastHeartbeat = Clock::now();
        while (!beforeHandshake.empty()) {
            SendMessage(beforeHandshake.front());
            beforeHandshake.pop_front();
        }
        SafeCall(kTag, onHandshake, answer->raw);
    }

    void HandleKick(const Package& p) {
        auto j = ParseJsonBody(p.body, nullptr);
        std::string reason;
        if (j && j->is_object() && j->contains("reason") && (*j)["reason"].is_string())
            reason = (*j)["reason"].get<std::string>();
        // Without a string reason in the body the log shows the raw text, while the kick handler
        // gets an empty string.
        LogWarning(kTag, Prefix() + "kicked by the server: " + (reason.empty() ? Text(p.body) : reason));
        KickHandler handler;
        {
            std::lock_guard lock(mutex);
            handler = kickHandler;
        }
        // Called before Shutdown, so the owner hears of the kick before the error answers and the
        // DISCONNECTED state that follow from it.
        SafeCall(kTag, handler, reason);
        Shutdown(NetWorkState::DISCONNECTED, "connection closed after a kick", LogLevel::Info);
    }

    void HandleData(const Package& p) {
        std::string error;
        auto m = DecodeMessage(p.body, &error);
        if (!m) {
            LogError(kTag, Prefix() + "undecodable message dropped: " + error);
            return;
        }
        // A route code has meaning only through the dictionary from the handshake. An unknown one
        // leaves no route to deliver to, so the message is dropped and the connection stays open.
        if (m->compressRoute) {
            auto route = dictionary.RouteOf(m->routeCode);
            if (!route) {
                LogError(kTag, Prefix() + "message with unknown route code " + std::to_string(m->routeCode) +
                                   " dropped");
                return;
            }
            m->route = *route;
        }
        if (debugLog)
            LogInfo(kTag, Prefix() + "in: type " + std::to_string(int(m->type)) + " id " +
                              std::to_string(m->id) + " route '" + m->route + "' " + Text(m->body));
        if (m->type == MessageType::Response) return HandleResponse(*m);
        if (m->type == MessageType::Push) return HandlePush(*m);
        LogWarning(kTag,
                   Prefix() + "message of type " + std::to_string(int(m->type)) + " from the server ignored");
    }

    void HandleResponse(const Message& m) {
        auto it = pending.find(m.id);
        // Also reached when a response comes after its request timed out, since the timeout has
        // already answered and removed the entry.
        if (it == pending.end()) {
            LogWarning(kTag, Prefix() + "response to no pending request (id " + std::to_string(m.id) + ")");
            return;
        }
        // The callback is moved out because erasing the entry destroys it, and the entry goes
        // first so that the request counts as answered before its callback runs.
        JsonCallback callback = std::move(it->second.onResult);
        pending.erase(it);
        std::string why;
        auto j = ParseJsonBody(m.body, &why);
        if (!j) {
            LogError(kTag, Prefix() + "response " + std::to_string(m.id) + " dropped, it is " + why + ": " +
                               Text(m.body, 80));
            // An unreadable response still answers the request, so the caller gets the reason now
            // and does not wait for an answer that cannot come.
            SafeCall(kTag, callback,
                     MakeErrorAnswer(kErrBadResponse, "the response could not be decoded (" + why + ")"));
            return;
        }
        SafeCall(kTag, callback, *j);
    }

    void HandlePush(const Message& m) {
        // Copied under the lock and called after it is released, so a handler may register another
        // with on(). The new one is not in this copy and hears the next push.
        std::vector<JsonCallback> handlers;
        {
            std::lock_guard lock(mutex);
            auto it = pushHandlers.find(m.route);
            if (it != pushHandlers.end()) handlers = it->second;
        }
        if (handlers.empty()) {
            Log(LogLevel::Debug, kTag, Prefix() + "push on '" + m.route + "' has no handler");
            return;
        }
        std::string why;
        auto j = ParseJsonBody(m.body, &why);
        if (!j) {
            LogError(kTag,
                     Prefix() + "push on '" + m.route + "' dropped, it is " + why + ": " + Text(m.body, 80));
            return;
        }
        for (auto& h : handlers) SafeCall(kTag, h, *j);
    }

    // ---- writing -------------------------------------------------------------------------
    void Send(std::vector<std::uint8_t> bytes) {
        // An empty vector is how EncodePackage reports a body over its limit, so there is nothing
        // to send.
        if (!socketOpen || bytes.empty()) return;
        writeQueue.insert(writeQueue.end(), bytes.begin(), bytes.end());
        Flush();
    }

    void Flush() {
        // One write runs at a time, because overlapping async_write calls could mix the bytes of
        // two packages. What is queued meanwhile goes out as one batch: packages of 10 and 20
        // bytes added during a write become a single write of 30.
        if (writeInFlight || writeQueue.empty() || !socketOpen) return;
        writing.swap(writeQueue);
        writeQueue.clear();
        writeInFlight = true;
        auto self = shared_from_this();
        asio::async_write(socket, asio::buffer(writing), [self](const asio::error_code& ec, std::size_t) {
            // Cleared before the checks that follow, since the Flush at the end would otherwise
            // see a write still in progress and send nothing.
            self->writeInFlight = false;
            self->writing.clear();
            if (!self->socketOpen) return;
            if (ec) {
                self->Shutdown(NetWorkState::DISCONNECTED, "write failed: " + ec.message(),
                               LogLevel::Warning);
                return;
            }
            self->Flush();
        });
    }

    void SendMessage(const Outgoing& out) {
        Message m;
        m.type = out.type;
        m.id = out.id;
        m.route = out.route;
        // A route in the dictionary travels as its two-byte code; any other is sent as text.
        if (auto code = dictionary.CodeOf(out.route)) {
            m.compressRoute = true;
            m.routeCode = *code;
        }
        m.body.assign(out.body.begin(), out.body.end());
        std::string error;
        auto bytes = EncodeMessage(m, &error);
        std::vector<std::uint8_t> package;
        if (bytes) package = EncodePackage(PackageType::Data, *bytes);
        // Covers both failures. EncodeMessage leaves its reason in error, while a package over the
        // size limit comes back empty without one and gets the words below. A framed package has
        // at least its 4 head bytes, so empty cannot mean success.
        if (package.empty()) {
            if (error.empty()) error = "message too large";
            LogError(kTag, Prefix() + "cannot send on '" + out.route + "': " + error);
            // A notify has no pending entry or callback, so its failure is only logged.
            if (out.type == MessageType::Request) Answer(out.id, MakeErrorAnswer(kErrBadRequest, error));
            return;
        }
        if (debugLog)
            LogInfo(kTag, Prefix() + "out: id " + std::to_string(out.id) + " route '" + out.route + "' " +
                              out.body);
        Send(std::move(package));
    }

    void Answer(std::uint32_t id, const nlohmann::json& answer) {
        auto it = pending.find(id);
        // Does nothing for an id that was answered before, so callers need not check.
        if (it == pending.end()) return;
        JsonCallback callback = std::move(it->second.onResult);
        pending.erase(it);
        SafeCall(kTag, callback, answer);
    }

    void Request(MessageType type, const std::string& route, const nlohmann::json& message,
                 JsonCallback onResult) {
        if (finished || !opened) {
            if (type == MessageType::Request)
                SafeCall(kTag, onResult, MakeErrorAnswer(kErrNotConnected, "the client is not connected"));
            return;
        }
        // Invalid UTF-8 in a string is replaced with the Unicode replacement character; the
        // default handling would throw from this posted job.
        Outgoing out{type, 0, route, message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
        if (type == MessageType::Request) {
            // Zero means no id, and an id still awaiting its answer must not be reused. After
            // 4294967295 the counter wraps to 0, which is skipped, and goes to 1, or to 2 if 1 is
            // still pending.
            do {
                ++lastId;
            } while (lastId == 0 || pending.count(lastId));
            out.id = lastId;
            // Registered before sending, because SendMessage answers through this entry when it
            // cannot encode the message. The deadline runs from now, so time spent waiting for the
            // handshake counts towards it.
            pending[out.id] = Pending{Clock::now() + Seconds(requestTimeout.load()), std::move(onResult)};
        }
        if (handshakeDone) {
            SendMessage(out);
        } else {
            beforeHandshake.push_back(std::move(out));
        }
    }

    // ---- time ----------------------------------------------------------------------------
    void Tick() {
        auto self = shared_from_this();
        ticker.expires_after(kTick);
        ticker.async_wait([self](const asio::error_code& ec) {
            if (ec || !self->socketOpen) return;
            self->OnTick();
            // Each wait arms the next, so the chain ends by itself when OnTick closes the
            // connection.
            if (self->socketOpen) self->Tick();
        });
    }

    void OnTick() {
        const auto now = Clock::now();
        if (handshakeSent && !handshakeDone && now - handshakeSentAt > Seconds(connectTimeout.load())) {
            Shutdown(NetWorkState::TIMEOUT, "the server did not answer the handshake", LogLevel::Warning);
            return;
        }
        if (handshakeDone && heartbeatSeconds > 0) {
            // With an interval of 3, a heartbeat goes out about every 3 s, and more than 6 s
            // without received bytes closes the connection. Any bytes count as a sign of life, not
            // just heartbeats.
            const auto interval = std::chrono::seconds(heartbeatSeconds);
            if (now - lastReceive > 2 * interval) {
                Shutdown(
                    NetWorkState::TIMEOUT,
                    "no word from the server for " + std::to_string(2 * heartbeatSeconds) + " s: closing",
                    LogLevel::Warning);
                return;
            }
            if (now - lastHeartbeat >= interval) {
                lastHeartbeat = now;
                Send(EncodePackage(PackageType::Heartbeat));
            }
        }
        // Deadlines grow with the id, so the expired requests are at the front.
        while (!pending.empty() && pending.begin()->second.deadline <= now) {
            const auto id = pending.begin()->first;
            LogWarning(kTag, Prefix() + "request " + std::to_string(id) + " got no answer in time");
            Answer(id, MakeErrorAnswer(kErrRequestTimeout, "the request timed out"));
        }
    }

    // ---- closing -------------------------------------------------------------------------
    void AnswerAll(int code, const std::string& reason) {
        // Queued requests also have entries in pending and are answered from there; queued
        // notifies are dropped.
        beforeHandshake.clear();
        // Emptied before any callback runs, so the map holds nothing that could be answered again
        // while they are called.
        auto left = std::move(pending);
        pending.clear();
        for (auto& [id, p] : left) SafeCall(kTag, p.onResult, MakeErrorAnswer(code, reason));
    }

    void NoteCloseReason(const std::string& why) {
        std::lock_guard lock(mutex);
        closeReason = why;
    }

    // The first call decides the final state and reason, and later ones return at once. The flags
    // change before the socket closes, so handlers of cancelled operations see a closed client and
    // leave.
    void Shutdown(NetWorkState finalState, const std::string& why, LogLevel level) {
        if (finished) return;
        finished = true;
        NoteCloseReason(why);
        const bool wasOpen = socketOpen;
        socketOpen = false;
        handshakeDone = false;
        asio::error_code ignored;
        resolver.cancel();
        connectTimer.cancel();
        ticker.cancel();
        socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        if (!why.empty()) Log(level, kTag, Prefix() + why);
        // Open requests are answered before the state handlers run. After disconnect() the reason
        // reads: the connection closed before the answer (disconnected).
        AnswerAll(kErrConnectionClosed, "the connection closed before the answer" +
                                            (why.empty() ? std::string() : " (" + why + ")"));
        // A connection that never opened has no loss to report, but a requested close is reported
        // even then, for instance when disconnecting while still connecting.
        if (wasOpen || finalState == NetWorkState::CLOSED) SetState(finalState);
    }
};

PomeloClient::PomeloClient() : impl_(std::make_shared<Impl>()) {}

PomeloClient::~PomeloClient() {
    // Set first, so that the shutdown posted below changes the state without calling handlers of
    // an owner that is going away. Callbacks of pending requests are not cleared here: Shutdown
    // still calls them with an error.
    impl_->silenced = true;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stateHandlers.clear();
        impl_->pushHandlers.clear();
        impl_->kickHandler = nullptr;
    }
    auto impl = impl_;
    // Posted and not called directly, because the socket, timers and queues belong to the I/O
    // thread.
    asio::post(impl->io, [impl] { impl->Shutdown(NetWorkState::CLOSED, "", LogLevel::Debug); });
    // Without this the thread's run would not return, and the join below would wait for ever.
    impl->work.reset();
    std::lock_guard lock(impl->startMutex);
    if (!impl->thread.joinable()) return;
    // True when a callback destroys the client. A thread cannot join itself, so it is left to
    // finish alone.
    if (impl->OnIoThread()) {
        impl->thread.detach();  // the thread holds its own reference and ends once idle
    } else {
        impl->thread.join();
    }
}

void PomeloClient::SetName(const std::string& name) {
    std::lock_guard lock(impl_->mutex);
    impl_->name = name;
}

std::string PomeloClient::Name() const { return impl_->Name(); }
void PomeloClient::SetDebugLog(bool on) { impl_->debugLog = on; }
// Read when a request is made, so a change applies to later requests and not to those already
// waiting.
void PomeloClient::SetRequestTimeout(double seconds) { impl_->requestTimeout = seconds; }
void PomeloClient::SetConnectTimeout(double seconds) { impl_->connectTimeout = seconds; }

// Returns at once; the outcome comes through onInit on the I/O thread.
void PomeloClient::initClient(const std::string& host, int port, InitCallback onInit) {
    auto impl = impl_;
    impl->Start();
    asio::post(impl->io, [impl, host, port, onInit = std::move(onInit)] { impl->Open(host, port, onInit); });
}

void PomeloClient::connect(const nlohmann::json& user, JsonCallback onHandshake) {
    auto impl = impl_;
    impl->Start();
    asio::post(impl->io,
               [impl, user, cb = std::move(onHandshake)]() mutable { impl->Handshake(user, std::move(cb)); });
}

std::uint64_t PomeloClient::AddNetWorkStateHandler(StateHandler handler) {
    std::lock_guard lock(impl_->mutex);
    // Ids start at 1, so 0 can stand for no handler. The map is ordered by id, so handlers are
    // called in the order they were added.
    const auto id = ++impl_->lastHandlerId;
    impl_->stateHandlers[id] = std::move(handler);
    return id;
}

void PomeloClient::RemoveNetWorkStateHandler(std::uint64_t id) {
    std::lock_guard lock(impl_->mutex);
    impl_->stateHandlers.erase(id);
}

void PomeloClient::SetKickHandler(KickHandler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->kickHandler = std::move(handler);
}

void PomeloClient::on(const std::string& route, JsonCallback handler) {
    if (!handler) return;
    std::lock_guard lock(impl_->mutex);
    // Handlers add up: a second one for the same route joins the first, and both get each push in
    // the order of registration.
    impl_->pushHandlers[route].push_back(std::move(handler));
}

void PomeloClient::request(const std::string& route, const nlohmann::json& message, JsonCallback onResult) {
    auto impl = impl_;
    // Without the thread a posted job would not run, so the error is given here, on the caller's
    // own thread. Otherwise the callback runs on the I/O thread, and one that touches shared data
    // must allow for both.
    if (!impl->started) {
        SafeCall(kTag, onResult, MakeErrorAnswer(kErrNotConnected, "the client is not connected"));
        return;
    }
    asio::post(impl->io, [impl, route, message, cb = std::move(onResult)]() mutable {
        impl->Request(MessageType::Request, route, message, std::move(cb));
    });
}

void PomeloClient::notify(const std::string& route, const nlohmann::json& message) {
    auto impl = impl_;
    if (!impl->started) return;
    asio::post(impl->io,
               [impl, route, message] { impl->Request(MessageType::Notify, route, message, nullptr); });
}

void PomeloClient::disconnect() {
    auto impl = impl_;
    // With no thread there is nothing to close, so the state is set directly and the state
    // handlers are not called.
    if (!impl->started) {
        impl->state = NetWorkState::CLOSED;
        return;
    }
    asio::post(impl->io, [impl] { impl->Shutdown(NetWorkState::CLOSED, "disconnected", LogLevel::Debug); });
}

NetWorkState PomeloClient::State() const { return impl_->state.load(); }

std::string PomeloClient::CloseReason() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->closeReason;
}
// Goes back to false when the connection closes, so it tells whether messages can flow now and not
// whether a handshake ever succeeded.
bool PomeloClient::HandshakeDone() const { return impl_->handshakeDone.load(); }

}  // namespace banked::net::pomelo
