#pragma once
// Developer switches of this run, set from the command line (--dev) before any screen starts.
namespace banked::frame {

// Space replays the level's recorded shots one press at a time.
bool DevAutoPlay();
void SetDevAutoPlay(bool on);

}  // namespace banked::frame
