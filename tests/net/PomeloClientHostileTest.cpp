// The protocol client against a server that misbehaves on the wire (a raw socket on loopback
// playing the server): each fault closes the connection with a logged error, and a request
// waiting on it is answered once.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "engine/core/Log.h"
#include "net/protocol/Package.h"
#include "net/protocol/PomeloClient.h"
#include "RawServer.h"

namespace banked::net::pomelo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The text is not checked as JSON, so a well-formed package can carry a body such as "<html>" and
// the fault lies in the body alone.
Bytes Handshake(const std::string& json) {
    return EncodePackage(PackageType::Handshake, Bytes(json.begin(), json.end()));
}

// One fault: name becomes the test's suffix, reply is what the server writes after reading the
// handshake, and logPart is the text the error line must contain.
struct HostileCase {
    const char* name;
    Bytes reply;
    const char* logPart;
};

class PomeloClientHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(PomeloClientHostile, ClosesWithAnErrorAndAnswersOnce) {
    // The script uses this by reference on the server's thread, so it is declared before the
    // server and outlives the join in the server's destructor.
    const Bytes reply = GetParam().reply;
    test::RawServer server([&reply](asio::ip::tcp::socket& s) {
        test::RawServer::ReadHandshake(s);
        test::RawServer::Write(s, reply);
        test::RawServer::DrainUntilClosed(s);
    });
    LogCapture capture;
    std::mutex m;
    std::condition_variable cv;
    std::vector<NetWorkState> states;
    std::vector<nlohmann::json> answers;
    {
        // The inner scope destroys the client before the server: the script drains until the
        // client's socket closes, and the server's destructor joins that script.
        PomeloClient c;
        c.AddNetWorkStateHandler([&](NetWorkState s) {
            std::lock_guard lock(m);
            states.push_back(s);
            cv.notify_all();
        });
        c.initClient("127.0.0.1", server.Port(), [&](int err) {
            if (err == 0) c.connect({}, [](const nlohmann::json&) {});
        });
        // Issued without waiting for the handshake. The expected answer is kErrConnectionClosed,
        // the code for a request cut off by the close, not the one for a request made with no
        // connection.
        c.request("a.b.c", {}, [&](const nlohmann::json& a) {
            std::lock_guard lock(m);
            answers.push_back(a);
            cv.notify_all();
        });
        std::unique_lock lock(m);
        // The answer and the state change may come in either order, so the wait needs both.
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] {
            return !answers.empty() && !states.empty() && states.back() == NetWorkState::DISCONNECTED;
        }));
    }
    // Counted after the client is destroyed, so a second answer given during teardown would show
    // as well.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["err"], kErrConnectionClosed);
    EXPECT_TRUE(capture.ContainsAt(LogLevel::Error, GetParam().logPart));
}

// The oversized case sends only a package head whose three length bytes, 0x7fffff, announce
// 8388607 bytes. No body follows, so the client has to refuse it from the head instead of waiting
// for the rest.
INSTANTIATE_TEST_SUITE_P(
    Wire, PomeloClientHostile,
    ::testing::Values(HostileCase{"oversized_package", Bytes{4, 0x7f, 0xff, 0xff}, "over the limit"},
                      HostileCase{"not_a_package_type", Bytes{'H', 'T', 'T', 'P'}, "not a package type"},
                      HostileCase{"handshake_not_json", Handshake("<html>"), "handshake failed"},
                      HostileCase{"handshake_refused", Handshake(R"({"code":500})"), "code 500"},
                      HostileCase{"handshake_wants_protobuf",
                                  Handshake(R"({"code":200,"sys":{"useProto":true}})"), "protobuf"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::net::pomelo
