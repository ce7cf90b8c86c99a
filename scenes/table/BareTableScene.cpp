/*
 * Builds a scene from the table camera and one TableBed object, which gets the ready-made standard
 * layout as its poolInfo.
 */
#include "scenes/table/BareTableScene.h"

#include "core/model/PoolConfig.h"
#include "table/TableViewBuilder.h"
#include "table/view/TableBed.h"

namespace banked::scenes {

void BuildBareTableScene(engine::Scene& scene) {
    table::AddTableCamera(scene);
    scene.CreateGameObject("Table")->AddComponent<table::TableBed>()->poolInfo =
        core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
}

}  // namespace banked::scenes
