/*
 * Adds and removes one handler on the current core's state machine, with this object as its owner;
 * without a state machine both calls do nothing.
 */
#include "editors/common/EditorLinks.h"

#include "core/pool/PoolCore.h"

namespace banked::editors {

void EditorLinks::AttachCore() {
    auto& core = core::PoolCore::current();
    if (core.coreSM)
        core.coreSM->onEnterState.Add(this, [this](core::PoolCoreStateId id) { OnCoreEnter(id); });
}

void EditorLinks::DetachCore() {
    auto& core = core::PoolCore::current();
    if (core.coreSM) core.coreSM->onEnterState.RemoveOwner(this);
}

}  // namespace banked::editors
