/*
 * Assembles one tween sequence from callbacks, pauses and 0-to-1 float tweens whose setters write
 * the aim, the spin and the force into the current PoolCore. PlayRecordedShot only builds and
 * returns the sequence. The tweens hold their own copies of the shot, so the caller's record may
 * change while they run.
 */
#include "editors/common/ReplayShot.h"

#include <cmath>

#include "core/pool/PoolCore.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenTo.h"

namespace banked::editors {
namespace {

// Rounds down, so -0.5 becomes -1 where a plain cast would give 0.
int Floor(float v) { return static_cast<int>(std::floor(v)); }

}  // namespace

engine::TweenPtr PlayRecordedShot(engine::Scene& scene, const core::HitInfo& shot,
                                  std::function<void()> onLook, std::function<void()> onHit) {
    using core::PoolCore;
    // The sequence moves no scene object, so the scene is told to tick the tweens.
    engine::TweenDriver::EnsureIn(scene);
    auto sequence = engine::NewSequence();
    sequence->AppendCallback(std::move(onLook));
    sequence->AppendInterval(1.0f);
    // The glide starts from the aim the core holds when it begins.
    auto from = std::make_shared<core::HitInfo>();
    // Read in a callback, not while the sequence is built, because onLook and the first pause come
    // earlier and the aim may change until then. The shared pointer hands the value to the glide.
    sequence->AppendCallback([from] { *from = PoolCore::current().hitInfo; });
    sequence->Append(engine::TweenFloat(0, 1, 1.0f, [from, shot](float t) {
        const float x = static_cast<float>(from->aimx) + static_cast<float>(shot.aimx - from->aimx) * t;
        const float y = static_cast<float>(from->aimy) + static_cast<float>(shot.aimy - from->aimy) * t;
        PoolCore::current().SetAim(Floor(x), Floor(y));
    }));
    sequence->AppendInterval(1.0f);
    if (shot.spinx != 0 || shot.spiny != 0) {
        sequence->Append(engine::TweenFloat(0, 1, 1.0f, [shot](float t) {
            PoolCore::current().SetSpin(Floor(static_cast<float>(shot.spinx) * t),
                                        Floor(static_cast<float>(shot.spiny) * t));
        }));
    }
    sequence->AppendInterval(1.0f);
    sequence->Append(engine::TweenFloat(0, 1, 1.0f, [shot](float t) {
        PoolCore::current().SetForce(Floor(static_cast<float>(shot.force) * t));
    }));
    sequence->AppendCallback(std::move(onHit));
    return sequence;
}

}  // namespace banked::editors
