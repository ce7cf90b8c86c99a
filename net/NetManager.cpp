/*
 * Connects to the game server through the client and passes its pushes to listeners kept per
 * route. StartConnect reaches the gate, then the connector, and only then queues the binding of
 * the routes. From then on a push goes from the client's handler into the main-thread queue, and
 * the drain hands it to the listener list of its route. Queued work holds a weak reference to
 * alive_ and does nothing once the manager is gone. A dropped connection is resumed unless a
 * launcher scene is active.
 */
#include "net/NetManager.h"

#include <atomic>

#include "net/NetConfig.h"

namespace banked::net {
namespace {

constexpr const char* kTag = "NetManager";
// The manager Instance() hands out, without owning it; gOwned below holds one only when Instance()
// had to make it.
std::atomic<NetManager*> gRegistered{nullptr};
std::unique_ptr<NetManager> gOwned;

}  // namespace

namespace detail {

void LogDeserializeFailure(const nlohmann::json& value, const std::exception& e) {
    LogError(kTag, "Exception while DeserializeObject: " + value.dump() + " \n caused by:\n");
    LogError(kTag, e.what());
}

// "err" is looked at first and settles the result when present. A null or 0 there returns 0 rather
// than nullopt, so Request calls back with code 0 and no result.
std::optional<int> ResponseError(const nlohmann::json& data) {
    if (!data.is_object()) return std::nullopt;
    if (auto it = data.find("err"); it != data.end()) {
        if (it->is_null()) return 0;
        if (it->is_number_integer())
            return static_cast<int>(static_cast<std::int32_t>(it->get<std::int64_t>()));
        if (it->is_number()) return static_cast<int>(it->get<double>());
        return kErrBadResponse;
    }
    // The framework answers a failed or unknown handler with {"code": 500} alone; reading that
    // into a result would report the failure as an empty success. A lone code that is not a
    // number ({"code": "x"}) says nothing of success either.
    if (data.size() == 1) {
        // {"code": 500} returns 500, but {"code": 500, "msg": "x"} has two members and passes as
        // an answer.
        auto code = data.find("code");
        if (code == data.end()) return std::nullopt;
        if (code->is_number_integer()) {
            const auto value = code->get<std::int64_t>();
            if (value == 200) return std::nullopt;
            return static_cast<int>(static_cast<std::int32_t>(value));
        }
        // 200.0 counts as success like 200; another fraction such as 200.5 falls through to
        // kErrBadResponse.
        if (code->is_number() && code->get<double>() == 200.0) return std::nullopt;
        return kErrBadResponse;
    }
    return std::nullopt;
}

}  // namespace detail

NetManager& NetManager::Instance() {
    if (NetManager* m = gRegistered.load()) return *m;
    // The constructor registers the new manager, so later calls return at the line above.
    gOwned = std::make_unique<NetManager>(VeskClient::Instance());
    return *gOwned;
}

bool NetManager::Exists() { return gRegistered.load() != nullptr; }

// The first manager takes the empty slot; one made while it is taken works but stays unregistered.
// The route table is filled before Start, which makes one listener list per entry.
NetManager::NetManager(VeskClient& client) : client_(client), queue_(client.Queue()) {
    for (const auto& [id, route] : RegisteredCmdRoutes()) registeredCmds_[id] = std::string(route);
    NetManager* none = nullptr;
    gRegistered.compare_exchange_strong(none, this);
    Start();
}

NetManager::~NetManager() {
    client_.OnClientDisposed.RemoveOwner(this);
    client_.OnResumed.RemoveOwner(this);
    client_.OnResumeFailed.RemoveOwner(this);
    // Clears the slot only if it holds this manager, so destroying an unregistered one leaves the
    // registered one in place.
    NetManager* self = this;
    gRegistered.compare_exchange_strong(self, nullptr);
}

void NetManager::Post(std::function<void()> action) {
    std::weak_ptr<int> alive = alive_;
    queue_.Enqueue([alive, action = std::move(action)] {
        // Checked when the action runs, not when it is queued, since the manager may be destroyed
        // in between.
        if (alive.lock()) action();
    });
}

void NetManager::Start() {
    if (inited_) return;
    inited_ = true;
    for (const auto& [id, route] : registeredCmds_) registeredCmdModule_[id];
}

CmdModuleEvent& NetManager::GetRegisteredCmdModule(CmdModuleID id) { return registeredCmdModule_[id]; }

bool NetManager::Add(CmdModuleID id, const ListenerKey& key, CmdModuleEvent::Adapter adapter) {
    if (GetRegisteredCmdModule(id).Add(key, std::move(adapter))) return true;
    LogError(kTag,
             std::string("listener already added to ") + std::string(NameOf(id)) + "; the first one stays");
    return false;
}

ListenerToken NetManager::AddToken(CmdModuleID id, CmdModuleEvent::Adapter adapter) {
    // Counts up before use, so the first token is 1 and 0 stays free to mean refused.
    const ListenerToken token = ++lastToken_;
    return Add(id, ListenerKey::OfToken(token), std::move(adapter)) ? token : 0;
}

ListenerToken NetManager::AddListener(CmdModuleID id, std::function<void()> callback) {
    if (!callback) return 0;
    return AddToken(id, [callback](const nlohmann::json&) { callback(); });
}

ListenerToken NetManager::AddListener(CmdModuleID id, std::function<void(const nlohmann::json&)> callback) {
    if (!callback) return 0;
    return AddToken(id, [callback](const nlohmann::json& push) {
        const nlohmann::json copy = push;  // a listener may change its copy without touching the others'
        callback(copy);
    });
}

bool NetManager::RemoveListener(CmdModuleID id, ListenerToken token) {
    if (token == 0) return false;
    return GetRegisteredCmdModule(id).Remove(ListenerKey::OfToken(token));
}

void NetManager::RemoveListeners(CmdModuleID id) {
    // Uses find, because GetRegisteredCmdModule would create an empty list for an unknown id
    // instead of reporting it.
    auto it = registeredCmdModule_.find(id);
    if (it == registeredCmdModule_.end()) {
        LogError(kTag, std::string("no listener list for ") + std::string(NameOf(id)));
        return;
    }
    it->second.Clear();
}

void NetManager::RemoveAllListeners() {
    for (auto& [id, event] : registeredCmdModule_) event.Clear();
}

void NetManager::RegisterEvent(const std::string& cmd, std::function<void(const nlohmann::json&)> callback,
                               bool isSplitByFrames) {
    if (!callback) return;
    // The handler stays with the client and may outlive this manager, so it captures the queue and
    // the weak reference, not this.
    MainThreadQueue* queue = &queue_;
    std::weak_ptr<int> alive = alive_;
    client_.onEvent(cmd, [queue, alive, callback, isSplitByFrames](const nlohmann::json& push) {
        queue->Enqueue([alive, callback, push] {
            if (alive.lock()) callback(push);
        });
        // The marker follows its push: two pushes queue as A, marker, B, marker, so one drain runs
        // A and the next frame's drain runs B.
        if (isSplitByFrames) queue->EnqueueSplit();
    });
}

void NetManager::BindRoutes() {
    if (routesBound_) return;  // the client keeps them for every later connection
    routesBound_ = true;
    for (const auto& [id, route] : registeredCmds_) {
        const CmdModuleID routeId = id;
        RegisterEvent(
            route,
            [this, routeId](const nlohmann::json& push) { GetRegisteredCmdModule(routeId).Invoke(push); },
            true);
    }
}

void NetManager::StartConnect() {
    Start();
    NetConfig* config = NetConfig::Instance();
    if (config == nullptr) {
        LogError(kTag, "StartConnect without a NetConfig");
        return;
    }
    const std::string host = config->GateHost();
    if (host.empty()) {
        LogError(kTag, std::string("no gate host is set for server ") + ToString(config->serverHost));
        return;
    }
    client_.SetHostPort(host, config->port);
    std::weak_ptr<int> alive = alive_;
    MainThreadQueue* queue = &queue_;
    client_.ConnectGate([this, alive, queue](int err, const std::optional<nlohmann::json>&) {
        // The weak reference is tested before client_ is touched, as this may already be gone when
        // the gate answers.
        if (err != 0 || !alive.lock()) return;
        // The connector's completion runs on its I/O thread: it only posts.
        client_.ConnectConnector([this, alive, queue](int err2) {
            if (err2 != 0) return;
            queue->Enqueue([this, alive] {
                if (alive.lock()) BindRoutes();
            });
        });
    });
    // Removing before adding keeps one handler per event when StartConnect is called again.
    client_.OnClientDisposed.RemoveOwner(this);
    client_.OnResumed.RemoveOwner(this);
    client_.OnResumeFailed.RemoveOwner(this);
    client_.OnClientDisposed.Add(this, [this] { OnClientDisposed(); });
    client_.OnResumed.Add(this, [] {});
    client_.OnResumeFailed.Add(this, [] {});
}

void NetManager::OnClientDisposed() {
    // Posted so that the scene name is read and the resume started in the main-thread drain, by
    // the scene active at that moment.
    Post([this] {
        const std::string scene = activeSceneName ? activeSceneName() : std::string();
        if (scene == "launcher" || scene == "prelauncher") return;
        client_.ResumeConnect();
    });
}

void NetManager::ReturnToLauncher() {
    // The handlers go before Close, so a disposal it raises cannot start a resume. Resuming after
    // a later drop needs a new StartConnect, which adds them again; the routes stay bound.
    client_.OnClientDisposed.RemoveOwner(this);
    client_.OnResumed.RemoveOwner(this);
    client_.OnResumeFailed.RemoveOwner(this);
    client_.Close();
    if (loadScene) {
        loadScene("launcher");
    } else {
        LogWarning(kTag, "ReturnToLauncher: no scene loader is set; staying in the current scene");
    }
}

}  // namespace banked::net
