/*
 * Runs the level's one-time tutorials: those whose done flag is unset are created at Initialize,
 * and each time the pool core enters Wait they are asked in order whether they can begin. The
 * first that starts ends the pass, so one return to rest starts at most one tutorial. Clear undoes
 * the subscription and may run more than once.
 */
#include "levels/play/mode/guide/GuideMgr.h"

#include <string>

#include "core/pool/PoolCore.h"
#include "engine/kit/ExtentionFun.h"
#include "levels/play/mode/guide/Guide_AimAndHit.h"
#include "levels/play/mode/guide/Guide_RoundReset.h"
#include "levels/play/mode/parts/PVEParts_G.h"

namespace banked::levels {

using core::PoolCore;

GuideMgr::~GuideMgr() { Clear(); }

void GuideMgr::Initialize(PVEParts_G* mode) {
    pVE_G = mode;
    guides.clear();
    PoolCore::current().coreSM->onEnterState.Add(this, &GuideMgr::OnEvent_CoreStateEnter);
    subscribed_ = true;
    RegisterGuides();
}

void GuideMgr::RegisterGuides() {
    const progression::GuideInfo flags = pVE_G->ctr->playerMgr->GetGuideInfo();
    if (!flags.isPVEAimAndHit) {
        guides.push_back(std::make_unique<Guide_AimAndHit>());
        guides.back()->Initialize(this);
    }
    if (!flags.isPVEResetBtn) {
        guides.push_back(std::make_unique<Guide_RoundReset>());
        guides.back()->Initialize(this);
    }
}

void GuideMgr::OnEvent_CoreStateEnter(core::PoolCoreStateId stateId) {
    if (stateId == core::PoolCoreStateId::Wait) TryGuide_GuideCheck();
}

void GuideMgr::TryGuide_GuideCheck() {
    for (auto& guide : guides) {
        if (guide->Check()) {
            engine::ExtentionFun::CLog(std::string("触发引导:") + GuideTypeName(guide->GetGuideType()));
            return;
        }
    }
}

void GuideMgr::Clear() {
    for (auto& guide : guides) guide->Clear();
    // The core may already be gone when the destructor gets here, so it is looked up again, and
    // subscribed_ keeps the removal to one time.
    if (subscribed_ && PoolCore::HasCurrent() && PoolCore::current().coreSM)
        PoolCore::current().coreSM->onEnterState.Remove(this, &GuideMgr::OnEvent_CoreStateEnter);
    subscribed_ = false;
}

}  // namespace banked::levels
