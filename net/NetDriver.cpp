#include "net/NetDriver.h"

#include "engine/scene/Scene.h"
#include "net/NetManager.h"

namespace banked::net {

NetDriver::NetDriver() : client_(&VeskClient::Instance()) {}

NetDriver::NetDriver(VeskClient& client) : client_(&client) {}

void NetDriver::Start() {
    // The manager decides whether to resume by the active scene's name.
    if (NetManager::Exists() && !NetManager::Instance().activeSceneName) {
        NetManager::Instance().activeSceneName = [] {
            engine::Scene* scene = engine::Scene::Current();
            return scene ? scene->Name() : std::string();
        };
    }
}

void NetDriver::Update(float dt) {
    client_->Queue().Drain();
    client_->Update(dt);
}

}  // namespace banked::net
