/*
 * Places the guide's line and ghost ball from a sight handed to it, converting core coordinates to
 * world ones.
 */
#include "table/controls/GameSighterGuide.h"

#include "table/view/PoolView.h"

namespace banked::table {

void GameSighterGuide::SetInfo(const std::shared_ptr<core::BallInfo>& ball, const core::SightInfo& sight) {
    ballInfo = ball;
    sightInfo = sight;
    // Without a ball the sight is still stored, but nothing on the table moves.
    if (!ball) return;
    GetTransform().SetPosition(ToWorld(ball->posx, ball->posy, GetTransform().Position().y));
    const float gx = ToWorld(sight.circleAimPosx), gz = ToWorld(sight.circleAimPosy);
    if (lineAim) lineAim->SetPointByPosition(ToWorld(ball->posx), ToWorld(ball->posy), gx, gz);
    if (circle) circle->GetTransform().SetPosition({gx, circle->GetTransform().Position().y, gz});
}

}  // namespace banked::table
