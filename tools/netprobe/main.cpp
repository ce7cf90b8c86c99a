// netprobe: one request to a game server, the way the game makes it.
//
//   netprobe HOST PORT ROUTE JSON [--wait SECONDS] [--timeout SECONDS] [--verbose] [--traffic]
//
// Goes through the gate at HOST:PORT to the connector it names (the game's own VeskClient),
// sends ROUTE with the JSON body, and prints one JSON line: {"route", "err", "answer"} and,
// on failure, "reason" (the cause: a timeout, a refused connection, a gate that named no
// connector, ...). Pushes that arrive within --wait seconds after the answer are printed
// as {"push": route, "body": ...}, one a line. Exit status: 0 answered, 1 the server answered
// with an error (or none came), 2 bad usage (as every tool), 3 no connection.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "net/CmdModuleID.h"
#include "net/NetManager.h"
#include "net/VeskClient.h"
#include "tools/common/ToolCommandLine.h"

namespace {

using banked::net::MainThreadQueue;
using banked::net::VeskClient;
using nlohmann::json;

constexpr int kExitOk = 0, kExitServerError = 1, kExitNoConnection = 3;
constexpr double kMaxSeconds = 24 * 60 * 60;

// A number of seconds from 0 to a day. "nan" and "inf" read as numbers too, but a deadline made
// of either never comes (or overflows), so the text is checked here rather than by a range.
const CLI::Validator kSeconds(
    [](std::string& text) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0 || v > kMaxSeconds)
            return "needs a number of seconds from 0 to 86400, not '" + text + "'";
        return {};
    },
    "");

// The body must be JSON; checked with the other arguments, so a typo is bad usage.
const CLI::Validator kJson(
    [](std::string& text) -> std::string {
        return json::accept(text) ? std::string() : "is not valid JSON: " + text;
    },
    "");

const char* ConnectReason(int code) {
    switch (code) {
        case VeskClient::CONNECT_ERROR:
            return "could not connect";
        case VeskClient::CONNECT_ERROR_GATE_TIMEOUT:
            return "the gate did not answer in time";
        case VeskClient::CONNECT_ERROR_GATE_ERROR:
            return "the gate named no usable connector";
        case VeskClient::CONNECT_ERROR_CONNECTING:
            return "the connection attempt was cut short";
        default:
            return "the gate refused";
    }
}

// The answer's own "reason" when it gives one, else what made it a failure.
json AnswerReason(const json& answer, int err) {
    if (answer.is_object()) {
        auto reason = answer.find("reason");
        if (reason != answer.end() && reason->is_string()) return *reason;
    }
    if (err == banked::net::kErrBadResponse) return "the answer does not say whether it succeeded";
    return "the server answered with code " + std::to_string(err);
}

void Print(const json& line) {
    std::cout << line.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host, route, bodyText;
    int port = 0;
    double wait = 0, timeout = 10;
    bool verbose = false, traffic = false;
    banked::tools::ToolCommandLine cli("netprobe",
                                       "Makes one request to a game server, the way the game does.");
    auto& app = cli.App();
    app.add_option("HOST", host, "The gate's host")->required();
    app.add_option("PORT", port, "The gate's port")->check(CLI::Range(1, 65535))->required();
    app.add_option("ROUTE", route, "The request's route, e.g. connector.entryHandler.entry")->required();
    app.add_option("JSON", bodyText, "The request's body")->check(kJson)->required();
    app.add_option("--wait", wait, "Seconds to print pushes after the answer")
        ->type_name("SECONDS")
        ->check(kSeconds);
    app.add_option("--timeout", timeout, "Seconds to wait for the connection and the answer")
        ->type_name("SECONDS")
        ->check(kSeconds)
        ->capture_default_str();
    app.add_flag("--verbose", verbose, "Log the client's steps");
    app.add_flag("--traffic", traffic, "Log every packet (implies --verbose)");
    app.footer(
        "Exit status: 0 answered, 1 the server answered with an error (or none came), 2 bad usage, "
        "3 no connection.");
    if (auto status = cli.Parse(argc, argv)) return *status;
    verbose |= traffic;
    const json body = json::parse(bodyText);
    banked::SetLogLevel(verbose ? banked::LogLevel::Debug : banked::LogLevel::Error);

    MainThreadQueue queue;
    VeskClient client(queue);
    client.DEBUGLOG = traffic;
    client.requestTimeout = timeout;
    client.connectGateTimeout = static_cast<float>(timeout);
    client.SetHostPort(host, static_cast<int>(port));
    banked::net::NetManager net(client);
    for (const auto& [id, r] : banked::net::RegisteredCmdRoutes()) {
        const std::string name(r);
        net.RegisterEvent(
            name,
            [name](const json& push) {
                Print({{"push", name}, {"body", push}});
            },
            false);
    }

    std::optional<int> connected;
    client.ConnectGate([&](int err, const std::optional<json>&) {
        if (err != 0) {
            connected = err;
            return;
        }
        client.ConnectConnector([&](int err2) { queue.Enqueue([&, err2] { connected = err2; }); });
    });

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto frame = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = Clock::now();
        queue.Drain();
        client.Update(std::chrono::duration<float>(now - last).count());
        last = now;
    };
    const auto giveUp = Clock::now() + std::chrono::duration<double>(2 * timeout + 1);
    while (!connected && Clock::now() < giveUp) frame();
    if (!connected || *connected != 0) {
        const int code = connected.value_or(VeskClient::CONNECT_ERROR_GATE_TIMEOUT);
        // The client's own words for the cause; the code's general meaning when it has none.
        std::string reason = client.LastConnectFailure();
        if (reason.empty())
            reason = connected ? ConnectReason(code) : "no answer from the gate or the connector in time";
        Print({{"err", code}, {"reason", reason}, {"HOST", host}, {"PORT", port}});
        return kExitNoConnection;
    }

    std::optional<json> answer;
    client.request(route, body, [&](const json& a) { queue.Enqueue([&, a] { answer = a; }); });
    while (!answer && Clock::now() < giveUp + std::chrono::duration<double>(timeout)) frame();
    int status = kExitOk;
    if (!answer) {
        Print({{"ROUTE", route}, {"err", banked::net::kErrRequestTimeout}, {"reason", "no answer"}});
        status = kExitServerError;
    } else {
        const int err = banked::net::detail::ResponseError(*answer).value_or(0);
        json line = {{"ROUTE", route}, {"err", err}, {"answer", *answer}};
        if (err != 0) {
            line["reason"] = AnswerReason(*answer, err);
            status = kExitServerError;
        }
        Print(line);
    }
    const auto stop = Clock::now() + std::chrono::duration<double>(wait);
    while (Clock::now() < stop) frame();
    queue.Drain();
    client.Close();
    return status;
}
