// The C entry points: each turns its arguments into a call of the service, and whatever that
// throws into {"error": ...}, logged. Nothing crosses the C boundary but text.
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "match/capi/ApiInput.h"
#include "match/capi/MatchService.h"
#include "match/capi/banked_match.h"

namespace {

using banked::match::capi::BadInput;
using banked::match::capi::MatchService;

constexpr const char* kTag = "MatchApi";

// Allocated with malloc because banked_match_free hands it to std::free; the extra byte is the
// terminator. Null when the allocation fails.
char* Copy(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// The log line carries the call's name, the returned text just the message.
char* Error(const char* call, const std::string& message) {
    banked::LogError(kTag, std::string(call) + ": " + message);
    return Copy(nlohmann::json{{"error", message}}.dump());
}

// Runs fn inside the try, so a refusal while parsing the request ends the same way as a failure in
// the service.
template <typename Fn>
char* Answer(const char* call, Fn&& fn) {
    try {
        return Copy(fn());
    } catch (const BadInput& e) {
        // Must stand before std::exception, from which BadInput derives: caught there, a caller's
        // mistake would be reported as an internal error.
        return Error(call, e.what());
    } catch (const std::exception& e) {
        return Error(call, std::string("internal error: ") + e.what());
    } catch (...) {
        return Error(call, "internal error");
    }
}

// Gives one line of text with non-ASCII left as UTF-8. Invalid UTF-8 is replaced rather than
// thrown on, so one odd string does not cost the caller the whole answer.
std::string Dump(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

extern "C" {

char* banked_match_versions(void) {
    return Answer("versions", [] { return Dump(MatchService::Versions()); });
}

char* banked_match_init(const char* resources_dir) {
    return Answer("init", [&] { return Dump(MatchService::Instance().Init(resources_dir)); });
}

char* banked_match_frame_create(const char* json) {
    return Answer("frame_create", [&] {
        return Dump(MatchService::Instance().Create(banked::match::capi::ParseObject(json)));
    });
}

char* banked_match_frame_shoot(int frame, const char* json) {
    return Answer("frame_shoot", [&] {
        return Dump(MatchService::Instance().Shoot(frame, banked::match::capi::ParseObject(json)));
    });
}

char* banked_match_frame_time_foul(int frame) {
    return Answer("frame_time_foul", [&] { return Dump(MatchService::Instance().TimeFoul(frame)); });
}

char* banked_match_frame_concede(int frame, int player) {
    return Answer("frame_concede", [&] { return Dump(MatchService::Instance().Concede(frame, player)); });
}

char* banked_match_frame_state(int frame) {
    return Answer("frame_state", [&] { return Dump(MatchService::Instance().State(frame)); });
}

char* banked_match_frame_record(int frame) {
    return Answer("frame_record", [&] { return MatchService::Instance().Record(frame); });
}

char* banked_match_replay(const char* record_json) {
    // The text goes on unparsed: ParseObject would refuse a record above kMaxRequestBytes, and
    // records may be larger.
    return Answer("replay", [&] { return Dump(MatchService::Replay(record_json)); });
}

// Answers with a number, not text: -1 stands both for a false from Destroy and for a throw, and
// neither is logged here.
int banked_match_frame_destroy(int frame) {
    try {
        return MatchService::Instance().Destroy(frame) ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

// Takes a text returned by the calls above, once each; null is allowed, as std::free ignores it.
void banked_match_free(char* text) { std::free(text); }

}  // extern "C"
