// The netprobe tool against the test server: what a developer sees on the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "PeerFixture.h"

namespace banked::net {
namespace {

struct Run {
    int status = -1;
    std::vector<nlohmann::json> lines;
};

Run Probe(const std::string& args) {
    Run run;
    const std::string cmd = std::string(BANKED_NETPROBE) + " " + args + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return run;
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int raw = ::pclose(p);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

class Netprobe : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(peer.Running()) << peer.LogTail(); }
    std::string Target() const { return "127.0.0.1 " + std::to_string(peer.GatePort()) + " "; }
    test::PeerServer& peer = test::SharedPeer();
};

TEST_F(Netprobe, PrintsTheAnswerAndThePushes) {
    auto run = Probe(Target() +
                     "connector.entryHandler.push '{\"routes\":[\"play.hit\",\"mail.newMail\"],\"payload\":{\"n\":1}}' "
                     "--wait 0.5");
    EXPECT_EQ(run.status, 0);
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

INSTANTIATE_TEST_SUITE_P(
    Peer, NetprobeFailures,
    ::testing::Values(FailCase{"server_error", "connector.entryHandler.fail '{\"err\":9}'", 1, 9},
                      FailCase{"timeout", "connector.entryHandler.silent '{}' --timeout 0.5", 1, 1001}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetprobeUsage, RefusesBadArguments) {
    for (const char* args : {"", "127.0.0.1 0 a.b.c '{}'", "127.0.0.1 9527 a.b.c '{nope'", "h 1 r '{}' --wait"})
        EXPECT_EQ(Probe(args).status, 64) << args;
}

TEST(NetprobeNoServer, ReportsTheConnectionFailure) {
    test::PeerServer unused;  // its ports are free: nobody listens
    auto run = Probe("127.0.0.1 " + std::to_string(unused.GatePort()) + " a.b.c '{}' --timeout 1");
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0]["err"], 1);
}

}  // namespace
}  // namespace banked::net
