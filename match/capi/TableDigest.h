#pragma once
// A short fingerprint of the balls at rest, so two tables that played the same shot can say
// whether they agree to the bit without sending every ball: FNV-1a (64 bits) over each ball's
// idx, alive, posx and posy in list order, each as the four little-endian bytes of a 32-bit
// integer, written as 16 lowercase hex digits.
#include <string>

#include "core/model/PoolInfo.h"

namespace banked::match::capi {

std::string TableDigest(const core::BallInfoList& balls);

}  // namespace banked::match::capi
