#pragma once
// Process-wide device switches, as the game's start-up sets them: target frame rate,
// multi-touch and screen sleep. The frame loop and backends read them each frame.

namespace banked::engine::platform {

// Frames per second the loop holds with the real clock; 0 or less means as fast as possible.
void SetTargetFrameRate(int framesPerSecond);
int TargetFrameRate();

void SetMultiTouchEnabled(bool enabled);
bool MultiTouchEnabled();

// true keeps the screen awake (the screen saver is disabled while the game runs).
void SetScreenNeverSleep(bool neverSleep);
bool ScreenNeverSleep();

}  // namespace banked::engine::platform
