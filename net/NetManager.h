#pragma once
// The game's face on the game server: typed requests with error codes, and push listeners by
// route id. Main thread, except where a request asks for its callback on the I/O thread.
//
//   NetManager& net = NetManager::Instance();
//   net.Request<LoginReq, LoginAnswer>("connector.entryHandler.login", req, "user",
//       [](int err, std::optional<LoginAnswer> answer) { ... }, /*asyncCallback=*/false);
//   net.AddListener(CmdModuleID::PLAY_HIT, this, &Pvp::OnHit);          // void OnHit(HitPush)
//   net.AddListener(CmdModuleID::USER_ADDEXP, "exp", this, &Hud::OnExp); // void OnExp(int)
//
// Error codes a request callback sees: 0 success; 1000 not connected; 1001 no answer in time;
// 1002 an answer that could not be read; 1003 the connection closed first; any other value is
// the server's "err" (500 when the server's handler failed).
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "net/CmdModuleEvent.h"
#include "net/CmdModuleID.h"
#include "net/MainThreadQueue.h"
#include "net/VeskClient.h"

namespace banked::net {

inline constexpr int kErrNotConnected = pomelo::kErrNotConnected;
inline constexpr int kErrRequestTimeout = pomelo::kErrRequestTimeout;
inline constexpr int kErrBadResponse = pomelo::kErrBadResponse;
inline constexpr int kErrConnectionClosed = pomelo::kErrConnectionClosed;
inline constexpr int kErrBadRequest = pomelo::kErrBadRequest;

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

void LogDeserializeFailure(const nlohmann::json& value, const std::exception& e);

// A value for a listener parameter of type P: the JSON itself, an optional (empty when the
// value is missing or unreadable) or a plain type (its default then).
template <typename P>
std::decay_t<P> ParamFrom(const nlohmann::json* value) {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, nlohmann::json>) {
        return value ? *value : nlohmann::json();
    } else if constexpr (IsOptional<D>::value) {
        if (!value || value->is_null()) return std::nullopt;
        try {
            return value->template get<typename D::value_type>();
        } catch (const std::exception& e) {
            LogDeserializeFailure(*value, e);
            return std::nullopt;
        }
    } else {
        if (!value) return D{};
        try {
            return value->template get<D>();
        } catch (const std::exception& e) {
            LogDeserializeFailure(*value, e);
            return D{};
        }
    }
}

// The value under `key` of a push object (checkAndDeserializeObject's lookup), or nullptr.
inline const nlohmann::json* Lookup(const nlohmann::json& push, const std::string& key) {
    if (key.empty() || !push.is_object()) return nullptr;
    auto it = push.find(key);
    return it == push.end() ? nullptr : &*it;
}

// The error a response carries: its "err", or the framework's own failure code (a lone
// "code" other than 200; 1002 when it is no number); nullopt for an answer.
std::optional<int> ResponseError(const nlohmann::json& data);

}  // namespace detail

using ListenerToken = std::uint64_t;

class NetManager {
  public:
    template <typename TResult>
    using Callback = std::function<void(int err, std::optional<TResult> result)>;

    // The registered manager, made on first use on the registered VeskClient.
    static NetManager& Instance();
    static bool Exists();

    explicit NetManager(VeskClient& client);
    ~NetManager();
    NetManager(const NetManager&) = delete;
    NetManager& operator=(const NetManager&) = delete;

    // ---- requests ----------------------------------------------------------------------
    template <typename TRequest, typename TResult>
    void Request(const std::string& cmd, const TRequest& requestData, Callback<TResult> callback) {
        Request<TRequest, TResult>(cmd, requestData, std::nullopt, std::move(callback), false);
    }

    template <typename TRequest, typename TResult>
    void RequestAsyncCallback(const std::string& cmd, const TRequest& requestData,
                              std::optional<std::string> responseObjectKey, Callback<TResult> callback) {
        Request<TRequest, TResult>(cmd, requestData, std::move(responseObjectKey), std::move(callback), true);
    }

    // The full form. The callback runs on the main thread (through the queue) unless
    // asyncCallback is set, in which case an answer arrives on the I/O thread; errors always
    // come through the main thread.
    template <typename TRequest, typename TResult>
    void Request(const std::string& cmd, const TRequest& requestData,
                 std::optional<std::string> responseObjectKey, Callback<TResult> callback,
                 bool asyncCallback) {
        if (client_.getState() == CLIENT_STATE::NOT_CONNECTED) {
            if (callback) callback(kErrNotConnected, std::nullopt);
            ShowReturnToLauncherDialog();
            return;
        }
        nlohmann::json message;
        try {
            message = requestData;
        } catch (const std::exception& e) {
            LogError("NetManager", "request on '" + cmd + "' cannot be written as JSON: " + e.what());
            if (callback) callback(kErrBadRequest, std::nullopt);
            return;
        }
        MainThreadQueue* queue = &queue_;
        client_.request(cmd, message,
                        [queue, cmd, key = std::move(responseObjectKey), callback,
                         asyncCallback](const nlohmann::json& data) {
                            if (!callback) return;
                            if (auto err = detail::ResponseError(data)) {
                                queue->Enqueue([callback, code = *err] { callback(code, std::nullopt); });
                                return;
                            }
                            std::optional<TResult> result;
                            try {
                                const nlohmann::json* source = &data;
                                if (key && data.is_object() && data.contains(*key)) source = &data.at(*key);
                                if (!source->is_null()) result = source->template get<TResult>();
                            } catch (const std::exception& e) {
                                LogError("NetManager",
                                         "answer to '" + cmd + "' cannot be read as its result: " + e.what());
                                queue->Enqueue([callback] { callback(kErrBadResponse, std::nullopt); });
                                return;
                            }
                            if (asyncCallback) {
                                callback(0, std::move(result));
                            } else {
                                queue->Enqueue([callback, result = std::move(result)]() mutable {
                                    callback(0, std::move(result));
                                });
                            }
                        });
    }

    // ---- push listeners (main thread) --------------------------------------------------
    // An owner's method taking nothing.
    template <typename T>
    bool AddListener(CmdModuleID id, T* owner, void (T::*method)()) {
        return Add(id, ListenerKey::Of(owner, method),
                   [owner, method](const nlohmann::json&) { (owner->*method)(); });
    }
    // An owner's method taking the whole push: a JSON object (a fresh copy) or a record it is
    // read into.
    template <typename T, typename P>
    bool AddListener(CmdModuleID id, T* owner, void (T::*method)(P)) {
        return Add(id, ListenerKey::Of(owner, method), [owner, method](const nlohmann::json& push) {
            (owner->*method)(detail::ParamFrom<P>(&push));
        });
    }
    // An owner's method taking the values under one, two or three keys.
    template <typename T, typename P1>
    bool AddListener(CmdModuleID id, const std::string& key1, T* owner, void (T::*method)(P1)) {
        return Add(id, ListenerKey::Of(owner, method), [=](const nlohmann::json& push) {
            (owner->*method)(detail::ParamFrom<P1>(detail::Lookup(push, key1)));
        });
    }
    template <typename T, typename P1, typename P2>
    bool AddListener(CmdModuleID id, const std::string& key1, const std::string& key2, T* owner,
                     void (T::*method)(P1, P2)) {
        return Add(id, ListenerKey::Of(owner, method), [=](const nlohmann::json& push) {
            auto a = detail::ParamFrom<P1>(detail::Lookup(push, key1));
            auto b = detail::ParamFrom<P2>(detail::Lookup(push, key2));
            (owner->*method)(std::move(a), std::move(b));
        });
    }
    template <typename T, typename P1, typename P2, typename P3>
    bool AddListener(CmdModuleID id, const std::string& key1, const std::string& key2,
                     const std::string& key3, T* owner, void (T::*method)(P1, P2, P3)) {
        return Add(id, ListenerKey::Of(owner, method), [=](const nlohmann::json& push) {
            auto a = detail::ParamFrom<P1>(detail::Lookup(push, key1));
            auto b = detail::ParamFrom<P2>(detail::Lookup(push, key2));
            auto c = detail::ParamFrom<P3>(detail::Lookup(push, key3));
            (owner->*method)(std::move(a), std::move(b), std::move(c));
        });
    }
    template <typename T, typename M>
    bool RemoveListener(CmdModuleID id, T* owner, M method) {
        return GetRegisteredCmdModule(id).Remove(ListenerKey::Of(owner, method));
    }

    // Plain callables: the returned token removes them (0 when refused).
    ListenerToken AddListener(CmdModuleID id, std::function<void()> callback);
    ListenerToken AddListener(CmdModuleID id, std::function<void(const nlohmann::json&)> callback);
    template <typename TPush>
    ListenerToken AddListener(CmdModuleID id, std::function<void(std::optional<TPush>)> callback) {
        return AddToken(id, [callback](const nlohmann::json& push) {
            callback(detail::ParamFrom<std::optional<TPush>>(&push));
        });
    }
    template <typename P1>
    ListenerToken AddListener(CmdModuleID id, const std::string& key1,
                              std::function<void(std::optional<P1>)> callback) {
        return AddToken(id, [=](const nlohmann::json& push) {
            callback(detail::ParamFrom<std::optional<P1>>(detail::Lookup(push, key1)));
        });
    }
    template <typename P1, typename P2>
    ListenerToken AddListener(CmdModuleID id, const std::string& key1, const std::string& key2,
                              std::function<void(std::optional<P1>, std::optional<P2>)> callback) {
        return AddToken(id, [=](const nlohmann::json& push) {
            callback(detail::ParamFrom<std::optional<P1>>(detail::Lookup(push, key1)),
                     detail::ParamFrom<std::optional<P2>>(detail::Lookup(push, key2)));
        });
    }
    template <typename P1, typename P2, typename P3>
    ListenerToken AddListener(
        CmdModuleID id, const std::string& key1, const std::string& key2, const std::string& key3,
        std::function<void(std::optional<P1>, std::optional<P2>, std::optional<P3>)> callback) {
        return AddToken(id, [=](const nlohmann::json& push) {
            callback(detail::ParamFrom<std::optional<P1>>(detail::Lookup(push, key1)),
                     detail::ParamFrom<std::optional<P2>>(detail::Lookup(push, key2)),
                     detail::ParamFrom<std::optional<P3>>(detail::Lookup(push, key3)));
        });
    }
    bool RemoveListener(CmdModuleID id, ListenerToken token);
    void RemoveListeners(CmdModuleID id);
    void RemoveAllListeners();
    CmdModuleEvent& GetRegisteredCmdModule(CmdModuleID id);

    // ---- connection --------------------------------------------------------------------
    // Makes the listener list of every route (once); done by StartConnect too.
    void Start();
    // Connects to the configured server (NetConfig) and resumes when the connection drops.
    void StartConnect();
    // A push handler for a route string; runs on the main thread, a frame of its own per
    // push when isSplitByFrames is set.
    void RegisterEvent(const std::string& cmd, std::function<void(const nlohmann::json&)> callback,
                       bool isSplitByFrames);
    bool CheckIsConn() const { return client_.IsReady(); }
    CLIENT_STATE getClientState() const { return client_.getState(); }
    int GetUnresponsedCount() const { return 0; }
    void ReturnToLauncher();
    void ShowReturnToLauncherDialog() {}
    void SetHostPort(const std::string& host, int port) { client_.SetHostPort(host, port); }

    // The engine's scene hooks: the active scene's name and a scene load. Until they are
    // set the active scene is unnamed (so a dropped connection resumes) and loads are logged.
    std::function<std::string()> activeSceneName;
    std::function<void(const std::string&)> loadScene;

    const std::map<CmdModuleID, std::string>& RegisteredCmds() const { return registeredCmds_; }
    bool RoutesBound() const { return routesBound_; }
    VeskClient& Client() { return client_; }

  private:
    bool Add(CmdModuleID id, const ListenerKey& key, CmdModuleEvent::Adapter adapter);
    ListenerToken AddToken(CmdModuleID id, CmdModuleEvent::Adapter adapter);
    void BindRoutes();
    void OnClientDisposed();
    void Post(std::function<void()> action);

    VeskClient& client_;
    MainThreadQueue& queue_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::map<CmdModuleID, std::string> registeredCmds_;
    std::map<CmdModuleID, CmdModuleEvent> registeredCmdModule_;
    bool inited_ = false;
    bool routesBound_ = false;
    ListenerToken lastToken_ = 0;
};

}  // namespace banked::net
