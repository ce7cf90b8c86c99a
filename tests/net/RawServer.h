#pragma once
// A raw socket on loopback playing the game server, for client tests that need bytes no real
// server sends (or sends at a pace of their own): it accepts one client and runs a script on
// its socket on a thread of its own.
#include <array>
#include <asio.hpp>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace banked::net::pomelo::test {

class RawServer {
  public:
    using Script = std::function<void(asio::ip::tcp::socket&)>;

    explicit RawServer(Script script)
        : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)),
          script_(std::move(script)) {
        thread_ = std::thread([this] {
            asio::ip::tcp::socket s(io_);
            asio::error_code ec;
            acceptor_.accept(s, ec);
            if (!ec) script_(s);
        });
    }
    // Joins the script: the client must be gone by now, so a script draining its socket ends.
    ~RawServer() {
        asio::error_code ec;
        acceptor_.close(ec);
        thread_.join();
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    int Port() const { return acceptor_.local_endpoint().port(); }

    // Script steps. The client's handshake is small and comes in one read on loopback.
    static void ReadHandshake(asio::ip::tcp::socket& s) {
        std::array<std::uint8_t, 512> buf;
        asio::error_code ec;
        s.read_some(asio::buffer(buf), ec);
    }
    static void Write(asio::ip::tcp::socket& s, const std::vector<std::uint8_t>& bytes) {
        asio::error_code ec;
        asio::write(s, asio::buffer(bytes), ec);
    }
    // Reads (and drops) whatever the client sends until it closes.
    static void DrainUntilClosed(asio::ip::tcp::socket& s) {
        std::array<std::uint8_t, 512> buf;
        asio::error_code ec;
        while (!ec) s.read_some(asio::buffer(buf), ec);
    }

  private:
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    Script script_;
    std::thread thread_;
};

}  // namespace banked::net::pomelo::test
