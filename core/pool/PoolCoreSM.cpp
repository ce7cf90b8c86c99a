/*
 * Binds the machine to its core and registers one state object for each of the two phases.
 */
#include "core/pool/PoolCoreSM.h"

#include <memory>

#include "core/pool/PoolCoreState.h"

namespace banked::core {

PoolCoreSM::PoolCoreSM(PoolCore* core) {
    Initialize(core);
    RegisterState(std::make_unique<PoolCoreStateWait>(), 10, true);
    RegisterState(std::make_unique<PoolCoreStateWork>(), 10, true);
}

}  // namespace banked::core
