// netprobe: one request to a game server, the way the game makes it.
//
//   netprobe HOST PORT ROUTE JSON [--wait SECONDS] [--timeout SECONDS] [--verbose] [--traffic]
//
// Goes through the gate at HOST:PORT to the connector it names (the game's own VeskClient),
// sends ROUTE with the JSON body, and prints one JSON line: {"route", "err", "answer"} and,
// on failure, "reason" (the cause: a timeout, a refused connection, a gate that named no
// connector, ...). Pushes that arrive within --wait seconds after the answer are printed
// as {"push": route, "body": ...}, one a line. Exit status: 0 answered, 1 the server answered
// with an error (or none came), 2 no connection, 64 bad usage.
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

namespace {

using banked::net::MainThreadQueue;
using banked::net::VeskClient;
using nlohmann::json;

constexpr int kExitOk = 0, kExitServerError = 1, kExitNoConnection = 2, kExitUsage = 64;
constexpr double kMaxSeconds = 24 * 60 * 60;

int Usage(const std::string& why) {
    std::cerr << "netprobe: " << why << "\n"
              << "usage: netprobe HOST PORT ROUTE JSON [--wait SECONDS] [--timeout SECONDS] [--verbose] "
                 "[--traffic]\n";
    return kExitUsage;
}

std::optional<double> Number(const char* text) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // "nan" and "inf" parse too; a deadline made of either never comes (or overflows).
    if (end == text || *end != '\0' || !std::isfinite(v) || v < 0 || v > kMaxSeconds) return std::nullopt;
    return v;
}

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
    std::vector<std::string> positional;
    double wait = 0, timeout = 10;
    bool verbose = false, traffic = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--wait" || arg == "--timeout") {
            if (i + 1 >= argc) return Usage(arg + " needs a number of seconds");
            auto v = Number(argv[++i]);
            if (!v) return Usage(arg + " needs a number of seconds from 0 to 86400");
            (arg == "--wait" ? wait : timeout) = *v;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--traffic") {
            traffic = verbose = true;
        } else if (arg.rfind("--", 0) == 0) {
            return Usage("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 4) return Usage("expected HOST PORT ROUTE JSON");
    const std::string& host = positional[0];
    const std::string& route = positional[2];
    char* end = nullptr;
    const long port = std::strtol(positional[1].c_str(), &end, 10);
    if (*end != '\0' || port < 1 || port > 65535) return Usage("PORT must be 1-65535");
    json body = json::parse(positional[3], nullptr, false);
    if (body.is_discarded()) return Usage("JSON is not valid JSON");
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
        Print({{"err", code}, {"reason", reason}, {"host", host}, {"port", port}});
        return kExitNoConnection;
    }

    std::optional<json> answer;
    client.request(route, body, [&](const json& a) { queue.Enqueue([&, a] { answer = a; }); });
    while (!answer && Clock::now() < giveUp + std::chrono::duration<double>(timeout)) frame();
    int status = kExitOk;
    if (!answer) {
        Print({{"route", route}, {"err", banked::net::kErrRequestTimeout}, {"reason", "no answer"}});
        status = kExitServerError;
    } else {
        const int err = banked::net::detail::ResponseError(*answer).value_or(0);
        json line = {{"route", route}, {"err", err}, {"answer", *answer}};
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
