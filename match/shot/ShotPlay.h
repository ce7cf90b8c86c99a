#pragma once
// A shot played to rest in the preview world, and what it did in the referee's terms.
#include "core/model/HitInfo.h"
#include "core/model/PoolInfo.h"
#include "core/model/PreviewInfo.h"
#include "core/pool/PoolPreview.h"
#include "match/rules/MatchState.h"
#include "match/rules/ShotEvents.h"
#include "match/table/TableMarks.h"

namespace banked::match {

struct ShotOutcome {
    ShotEvents events;
    core::BallInfoList atRest;  // every ball after the shot, the pocketed ones with alive 0
};

// Plays hitInfo from the balls given (the preview's layout must be the same table) and reads
// its events. The same balls and shot give the same outcome, bit for bit.
ShotOutcome PlayShot(core::PoolPreview& preview, const core::BallInfoList& before,
                     const core::HitInfo& hitInfo, const TableMarks& marks);

// The events of a previewed shot (played with its tick balls kept, for the head string; without
// them the cue ball is taken to have crossed only when it was placed beyond it). A ball at rest
// outside the bed has left the table: the world's closed cushions never let one out, so in
// practice the list stays empty, but a record read back is judged the same way.
ShotEvents EventsOf(const core::PreviewInfo& preview, const core::BallInfoList& before,
                    const TableMarks& marks);

// The balls on the table, by idx.
TableBefore TableOf(const core::BallInfoList& balls);

}  // namespace banked::match
