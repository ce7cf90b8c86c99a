#pragma once
// The scene component that runs the connection's main-thread side every frame: it drains the
// main-thread queue (the I/O threads' results) and advances the client's gate timer and
// resume worker. Put one on a persistent object of the first scene.
#include "engine/scene/Component.h"
#include "net/MainThreadQueue.h"
#include "net/VeskClient.h"

namespace banked::net {

class NetDriver : public engine::Component {
  public:
    // Drives the registered client (made on first use) and the shared queue.
    NetDriver();
    // Drives the given client and its queue (tests, tools).
    explicit NetDriver(VeskClient& client);

    void Start() override;
    void Update(float dt) override;

  private:
    VeskClient* client_;
};

}  // namespace banked::net
