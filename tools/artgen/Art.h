#pragma once
// The drawings of the game's art, one function per picture; main.cpp names and sizes them.
#include <string>

#include "tools/artgen/Canvas.h"

namespace banked::artgen {

// Balls (Balls.cpp).
void DrawBallIcon(Canvas& c, int number, float cx, float cy, float radius, const std::string& fonts);
void MakeBallIcon(Canvas& c, int number, const std::string& fonts);
void MakeBallTexture(Canvas& c, int number, const std::string& fonts);
void MakeBallShade(Canvas& c);
void MakeBallShadow(Canvas& c);
void MakeAppIcon(Canvas& c, const std::string& fonts);  // square

// Table pieces (Table.cpp).
void MakeCloth(Canvas& c);
void MakeRailWood(Canvas& c);
void MakeCushion(Canvas& c);
void MakePocket(Canvas& c);
void MakeCue(Canvas& c);
void MakeGhostBall(Canvas& c);
void MakeAimDot(Canvas& c);
void MakeAimDash(Canvas& c);
void MakeTargetCircle(Canvas& c);
void MakeTable(Canvas& c);  // the whole table, for previews and the main menu backdrop
void MakeSpark(Canvas& c);
void MakeSoftDot(Canvas& c);

// Interface (Ui.cpp).
void MakePowerBarFrame(Canvas& c);
void MakePowerBarFill(Canvas& c);
void MakePowerNote(Canvas& c);
void MakeAimWheel(Canvas& c);      // the fine-aim wheel's body, tall
void MakeAimWheelIcon(Canvas& c);  // its turn-the-aim sign, square
void MakeSpinControl(Canvas& c);
void MakeSpinPoint(Canvas& c);
void MakeButton(Canvas& c, unsigned topColor, unsigned bottomColor);
void MakePanel(Canvas& c);
void MakePanelHeader(Canvas& c);
void MakeIconChip(Canvas& c);
void MakeIconHeart(Canvas& c);
void MakeIconSettings(Canvas& c);
void MakeIconClose(Canvas& c);
void MakeToggle(Canvas& c, bool on);
void MakeSliderTrack(Canvas& c);
void MakeSliderHandle(Canvas& c);
void MakeFieldBackground(Canvas& c);
void MakeHoleSeal(Canvas& c);
void MakeBallCircleIcon(Canvas& c);
void MakeGuideFinger(Canvas& c);  // tutorial hand, the fingertip at the top, 30 % across
// The same hand mirrored (fingertip 70 % across) and/or upside down (fingertip at the bottom).
void MakeGuideFinger(Canvas& c, bool mirrored, bool upsideDown);

}  // namespace banked::artgen
