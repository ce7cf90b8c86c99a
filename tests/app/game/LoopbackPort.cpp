#include "tests/app/game/LoopbackPort.h"

#include <asio.hpp>

namespace banked::game::test {

bool LoopbackAccepts(int port) {
    asio::io_context io;
    asio::ip::tcp::socket s(io);
    asio::error_code ec;
    s.connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)),
              ec);
    return !ec;
}

}  // namespace banked::game::test
