#pragma once
// Developer switches of this run, set from the command line (--dev) before any screen starts.
namespace banked::levels {

// Space replays the level's recorded shots one press at a time.
bool DevAutoPlay();
void SetDevAutoPlay(bool on);

}  // namespace banked::levels
