#pragma once
// A still copy of the sight for the aiming tutorial: a line from a ball to a ghost-ball point
// and the ghost ball there, fed a precomputed sight rather than following the core.
#include <memory>

#include "core/pool/PoolCore.h"
#include "engine/scene/GameObject.h"
#include "table/controls/GameAimLine.h"

namespace banked::table {

class GameSighterGuide : public engine::Component {
  public:
    GameAimLine* lineAim = nullptr;
    engine::GameObject* circle = nullptr;
    std::shared_ptr<core::BallInfo> ballInfo;
    core::SightInfo sightInfo;

    void Initialize() {
        if (lineAim) lineAim->Initialize();
    }
    void SetInfo(const std::shared_ptr<core::BallInfo>& ball, const core::SightInfo& sight);
    void Show() { GetGameObject().SetActive(true); }
    void Hide() { GetGameObject().SetActive(false); }
    void Clear() {}
};

}  // namespace banked::table
