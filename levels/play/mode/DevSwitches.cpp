/*
 * Keeps the auto-play switch in one file-local flag, off until set.
 */
#include "levels/play/mode/DevSwitches.h"

namespace banked::levels {
namespace {
bool devAutoPlay = false;
}

bool DevAutoPlay() { return devAutoPlay; }
void SetDevAutoPlay(bool on) { devAutoPlay = on; }

}  // namespace banked::levels
