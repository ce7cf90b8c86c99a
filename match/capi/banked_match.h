#pragma once
// libbanked_match_c: eight-ball frames refereed by the game's own code, behind a plain C
// interface, for the game server. Every call takes and gives JSON text; every text it gives
// back is the caller's, to hand to banked_match_free. A refused call answers
// {"error": "what was wrong"} (and logs it), never crashes and changes nothing.
//
// Numbers are the world's 16.16 integers, as in the level and match records:
//   hitInfo      {force 1..65536, aimx, aimy (-65536..65536, not both 0), spinx, spiny (-65536..65536)}
//   cuePlacement {posx, posy}: only with ball in hand, on the bed and clear of every ball
//   calledPocket -1 (none) or a pocket's idx
//   state        {shooter, groups [g0, g1], isBreak, ballInHand, calledPocket, winner, onEight}
//                groups: 0 open, 1 solids, 2 stripes; ballInHand: 0 none, 1 anywhere,
//                2 behind the head string; winner -1 while the frame goes on
//   tableDigest  16 hex digits: FNV-1a (64 bits) over each ball's idx, alive, posx and posy,
//                in idx order, each as 4 little-endian bytes of a 32-bit integer
#if defined(_WIN32)
#define BANKED_MATCH_API __declspec(dllexport)
#else
#define BANKED_MATCH_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// {"game": "1.0.0", "physics": "pool_1_0"}: two builds agree on a shot only when both match.
BANKED_MATCH_API char* banked_match_versions(void);

// Reads the table from the game's resources folder (null or "": the build's own) and readies
// the world every frame plays in. {"ok": true} or an error. Called by the first frame if not before.
BANKED_MATCH_API char* banked_match_init(const char* resources_dir);

// {"id": text, "breaker": 0|1, "position": {"state": state, "ballInfos": [...]} (optional: a frame
// taken up at a position; each ball's idx, alive, posx and posy are read, the rest is the rack's)}
// -> {"frame": handle, "state", "ballInfos", "tableDigest"}
BANKED_MATCH_API char* banked_match_frame_create(const char* json);

// {"hitInfo", "cuePlacement" (or null), "calledPocket"} -> {"shot": n, "events", "decision",
// "foulKey", "frameEndKey", "state", "ballInfos", "tableDigest"}: the shot played to rest from
// the frame's table, judged, and its ruling carried out.
BANKED_MATCH_API char* banked_match_frame_shoot(int frame, const char* json);

// The turn lost on time: a foul, the other player shoots with ball in hand (behind the head
// string when the break was still to be played). -> the same answer as banked_match_frame_state.
BANKED_MATCH_API char* banked_match_frame_time_foul(int frame);

// The player leaves the frame: the other wins it. -> the state answer.
BANKED_MATCH_API char* banked_match_frame_concede(int frame, int player);

// -> {"state", "ballInfos", "tableDigest", "shots"}
BANKED_MATCH_API char* banked_match_frame_state(int frame);

// The frame's match record (the game's record file), every shot so far.
BANKED_MATCH_API char* banked_match_frame_record(int frame);

// A match record (the game's record file, as banked_match_frame_record gives it) played back
// from its rack by the game's own replay: {"same", "shotsPlayed", "firstDifference",
// "difference"}. A record lost on time does not replay past that turn.
BANKED_MATCH_API char* banked_match_replay(const char* record_json);

// 0 when the frame was let go, -1 for a handle that names none.
BANKED_MATCH_API int banked_match_frame_destroy(int frame);

BANKED_MATCH_API void banked_match_free(char* text);

#ifdef __cplusplus
}
#endif
