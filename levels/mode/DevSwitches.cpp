/*
 * Holds one process-wide flag, off until SetDevAutoPlay turns it on.
 */
#include "app/frame/DevSwitches.h"

namespace banked::frame {
namespace {
bool devAutoPlay = false;
}

bool DevAutoPlay() { return devAutoPlay; }
void SetDevAutoPlay(bool on) { devAutoPlay = on; }

}  // namespace banked::frame
