#pragma once
// Whether a local server has opened its port yet: the tests start Node servers and wait for them.

namespace banked::game::test {

// A connection to `port` on loopback is accepted.
bool LoopbackAccepts(int port);

}  // namespace banked::game::test
