// The netprobe tool against the test server: what a developer sees on the command line.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "PeerFixture.h"
#include "net/VeskClient.h"
#include "net/protocol/Package.h"

namespace banked::net {
namespace {

// What one run of the tool left behind. The status stays -1 when popen fails or the shell does not
// exit normally, so it matches no status a test expects.
struct Run {
    int status = -1;
    std::vector<nlohmann::json> lines;
};

// The command goes through the shell, which is why callers put JSON in single quotes. Standard
// error is dropped, so only what the tool prints on standard output reaches the checks.
Run Probe(const std::string& args) {
    Run run;
    const std::string cmd = std::string(BANKED_NETPROBE) + " " + args + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return run;
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // pclose closes our end of the pipe, so the output has to be read to its end first. It then
    // waits for the shell and returns a raw wait status, which must be decoded to get the exit
    // code.
    const int raw = ::pclose(p);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream in(out);
    // Exceptions are off in parse: a line that is not JSON becomes a discarded value and still
    // counts, so a stray line fails the size checks instead of ending the test with a throw.
    for (std::string line; std::getline(in, line);)
        run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

class Netprobe : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(peer.Running()) << peer.LogTail(); }
    std::string Target() const { return "127.0.0.1 " + std::to_string(peer.GatePort()) + " "; }
    test::PeerServer& peer = test::SharedPeer();
};

TEST_F(Netprobe, PrintsTheAnswerAndThePushes) {
    auto run = Probe(
        Target() +
        "connector.entryHandler.push '{\"routes\":[\"play.hit\",\"mail.newMail\"],\"payload\":{\"n\":1}}' "
        "--wait 0.5");
    EXPECT_EQ(run.status, 0);
    // Two pushes and one answer make three lines. The fatal check guards the indexing below.
    ASSERT_EQ(run.lines.size(), 3u);
    // The pushes were sent before the answer.
    EXPECT_EQ(run.lines[0]["push"], "play.hit");
    EXPECT_EQ(run.lines[0]["body"]["n"], 1);
    EXPECT_EQ(run.lines[1]["push"], "mail.newMail");
    EXPECT_EQ(run.lines[2]["err"], 0);
    EXPECT_EQ(run.lines[2]["answer"]["pushed"], 2);
}

struct FailCase {
    const char* name;
    std::string args;
    int status;
    int err;
};

class NetprobeFailures : public Netprobe, public ::testing::WithParamInterface<FailCase> {};

TEST_P(NetprobeFailures, ExitNonZeroWithTheCode) {
    auto run = Probe(Target() + GetParam().args);
    EXPECT_EQ(run.status, GetParam().status);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0]["err"], GetParam().err);
    EXPECT_TRUE(run.lines[0].contains("reason"));
}

// All three exit with 1 and the JSON line tells them apart: 9 is passed on from the server, 1001
// comes when no answer arrives within 0.5 s, and 1002 when the answer's only field is a code that
// is a string.
INSTANTIATE_TEST_SUITE_P(
    Peer, NetprobeFailures,
    ::testing::Values(FailCase{"server_error", "connector.entryHandler.fail '{\"err\":9}'", 1, 9},
                      FailCase{"timeout", "connector.entryHandler.silent '{}' --timeout 0.5", 1, 1001},
                      FailCase{"lone_code_not_a_number",
                               "connector.entryHandler.verbatim '{\"answer\":{\"code\":\"x\"}}'", 1, 1002}),
    [](const auto& info) { return std::string(info.param.name); });

// Status 2 is kept apart from a failed request (1) and a failed connection (3). The cases include
// no arguments, port 0, JSON that does not parse, an option without its value, and times that are
// not finite: 1e999 is too large for a double.
TEST(NetprobeUsage, RefusesBadArguments) {
    for (const char* args :
         {"", "127.0.0.1 0 a.b.c '{}'", "127.0.0.1 9527 a.b.c '{nope'", "h 1 r '{}' --wait",
          "h 1 r '{}' --timeout nan", "h 1 r '{}' --timeout inf", "h 1 r '{}' --timeout 1e999",
          "h 1 r '{}' --wait -nan", "h 1 r '{}' --wait infinity"})
        EXPECT_EQ(Probe(args).status, 2) << args;
}

TEST(NetprobeNoServer, ReportsTheConnectionFailure) {
    test::PeerServer unused;  // its ports are free: nobody listens
    auto run = Probe("127.0.0.1 " + std::to_string(unused.GatePort()) + " a.b.c '{}' --timeout 1");
    EXPECT_EQ(run.status, 3);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0]["err"], 1);
}

// A gate that takes the connection and then does one thing: say nothing, hang up, or answer
// the client's handshake with the given bytes and then say nothing.
class BareGate {
  public:
    enum class Mode { Silent, HangsUp, Replies };
    // The zeroed address asks for port 0, so the system picks a free port, which getsockname then
    // reads back. If a call fails, port_ stays 0 and no thread starts; the test checks Port() for
    // this.
    BareGate(Mode mode, std::vector<std::uint8_t> reply) : mode_(mode), reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            for (;;) {
                // Blocks until a client comes. The destructor's shutdown of the listener makes it
                // fail, which is the way out of the loop.
                const int connection = ::accept(listener_, nullptr, nullptr);
                if (connection < 0) return;
                if (mode_ == Mode::HangsUp) {
                    ::close(connection);
                    continue;
                }
                if (mode_ == Mode::Replies) {
                    char handshake[512];
                    // Reply only once the client has sent something, so the bytes come as an
                    // answer to its handshake.
                    if (::read(connection, handshake, sizeof handshake) > 0)
                        (void)!::write(connection, reply_.data(), reply_.size());
                }
                // Kept open so that the client sees silence; closing here would look like HangsUp.
                held_.push_back(connection);
            }
        });
    }
    ~BareGate() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        // The thread appends to held_, so it must have ended before the loop below walks it.
        if (thread_.joinable()) thread_.join();
        for (int c : held_) ::close(c);
    }
    int Port() const { return port_; }

  private:
    Mode mode_;
    std::vector<std::uint8_t> reply_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::vector<int> held_;
};

// Wraps the JSON in a well-formed handshake package, so these cases get past the package type
// check and turn on the content.
std::vector<std::uint8_t> HandshakeReply(const std::string& json) {
    return pomelo::EncodePackage(pomelo::PackageType::Handshake,
                                 std::vector<std::uint8_t>(json.begin(), json.end()));
}

struct BareGateCase {
    const char* name;
    BareGate::Mode mode;
    std::vector<std::uint8_t> reply;
    int err;
    const char* reason;
};
void PrintTo(const BareGateCase& c, std::ostream* os) { *os << c.name; }

class NetprobeBareGate : public ::testing::TestWithParam<BareGateCase> {};

// The JSON line names the cause itself, without --verbose.
TEST_P(NetprobeBareGate, ReportsTheRealCause) {
    BareGate gate(GetParam().mode, GetParam().reply);
    ASSERT_GT(gate.Port(), 0);
    // The timeout is longer than the connection's own wait for a handshake, which is what
    // notices a silent gate first.
    auto run = Probe("127.0.0.1 " + std::to_string(gate.Port()) + " a.b.c '{}' --timeout 8");
    // Status 3 even though the gate accepted the TCP connection: a failed gate step counts as a
    // failed connection.
    EXPECT_EQ(run.status, 3);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0]["err"], GetParam().err);
    EXPECT_NE(run.lines[0]["reason"].get<std::string>().find(GetParam().reason), std::string::npos)
        << run.lines[0]["reason"];
}

using Mode = BareGate::Mode;
// The numbers in the reasons follow from the replies. The first byte is read as the package type,
// so 0xde gives 222 and 'H' gives 72. With a heartbeat of 1 s the silence limit is two intervals,
// hence 2 s.
INSTANTIATE_TEST_SUITE_P(
    Gates, NetprobeBareGate,
    ::testing::Values(
        BareGateCase{
            "Silent", Mode::Silent, {}, VeskClient::CONNECT_ERROR_GATE_TIMEOUT, "did not answer in time"},
        BareGateCase{"HangsUp",
                     Mode::HangsUp,
                     {},
                     VeskClient::CONNECT_ERROR_GATE_ERROR,
                     "ended before it named a connector"},
        BareGateCase{"AnswersGarbage",
                     Mode::Replies,
                     {0xde, 0xad, 0xbe, 0xef},
                     VeskClient::CONNECT_ERROR_GATE_ERROR,
                     "broken stream from the server: not a package type: 222"},
        BareGateCase{"AnswersHttp",
                     Mode::Replies,
                     {'H', 'T', 'T', 'P', '/', '1'},
                     VeskClient::CONNECT_ERROR_GATE_ERROR,
                     "not a package type: 72"},
        BareGateCase{"RefusesTheHandshake", Mode::Replies, HandshakeReply(R"({"code":500})"),
                     VeskClient::CONNECT_ERROR_GATE_ERROR, "refused the handshake with code 500"},
        BareGateCase{"ProtoFlagOfTheWrongType", Mode::Replies,
                     HandshakeReply(R"({"code":200,"sys":{"useProto":"yes"}})"),
                     VeskClient::CONNECT_ERROR_GATE_ERROR, "useProto is string"},
        BareGateCase{"HandshakeThenSilence", Mode::Replies,
                     HandshakeReply(R"({"code":200,"sys":{"heartbeat":1}})"),
                     VeskClient::CONNECT_ERROR_GATE_TIMEOUT, "no word from the server for 2 s"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::net
