#pragma once
// A digest of the balls at rest, so two tables that played the same shots can check they agree
// bit for bit: FNV-1a (64 bits) over the balls in idx order, each as the four 32-bit
// little-endian integers idx, alive, posx, posy, written as 16 lowercase hex digits. A pocketed
// ball counts with its alive 0 and its last position, as the table keeps it.
#include <string>
#include <vector>

#include "net/match/MatchWire.h"

namespace banked::net::match {

std::string TableDigest(std::vector<WireBall> balls);

}  // namespace banked::net::match
