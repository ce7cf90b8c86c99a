/*
 * Answers the physics library's C calls without simulating anything. Most calls append one text
 * line with their arguments to a shared state, and results come from that state or from simple
 * index formulas. A test gets the state through ScriptedPool_State, scripts contacts and answers,
 * runs the code under test and reads the lines back. Handles are logged but select nothing, so
 * several worlds share one script.
 */
#include "ScriptedPool.h"

#include <sstream>

#include "physics/pool_1_0.h"

namespace {

// Built on first use and kept at one address, so a pointer handed to a test stays good after the
// test assigns a fresh state over it.
ScriptedPoolState& S() {
    static ScriptedPoolState state;
    return state;
}

// Joins name and arguments with single spaces, as in "SetBall 1 0 500 600 1 0". Doubles use the
// stream's default format, so 1.0 is logged as "1".
template <typename... Args>
void Log(const char* name, Args... args) {
    std::ostringstream line;
    line << name;
    ((line << ' ' << args), ...);
    S().calls.push_back(line.str());
}

}  // namespace

extern "C" {

POOL_API ScriptedPoolState* ScriptedPool_State() { return &S(); }

POOL_API int32_t InitPhysics_1_0(void) { return S().nextHandle++; }
POOL_API int32_t DestroyPhysics(int32_t h) {
    S().destroyed.push_back(h);
    return 0;
}
POOL_API int32_t InitBallNew(int32_t h, int32_t count, const int32_t* xy, const int32_t* alive) {
    std::ostringstream line;
    line << "InitBallNew " << h << ' ' << count;
    for (int i = 0; i < count; ++i)
        line << " (" << xy[2 * i] << ',' << xy[2 * i + 1] << ',' << alive[i] << ')';
    S().calls.push_back(line.str());
    return 0;
}
POOL_API int32_t SetBallLockRotation(int32_t h, int32_t idx, int32_t x, int32_t y, int32_t z, int32_t w) {
    Log("SetBallLockRotation", h, idx, x, y, z, w);
    return 0;
}
POOL_API int32_t setBallKinematicsParams(int32_t h, int32_t idx, int32_t m, int32_t r, int32_t s, int32_t ro,
                                         int32_t a, int32_t e) {
    Log("setBallKinematicsParams", h, idx, m, r, s, ro, a, e);
    return 0;
}
POOL_API int32_t CreateWall(int32_t h, int32_t idx, int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
    Log("CreateWall", h, idx, sx, sy, tx, ty);
    // Wall 3 becomes body 103, circle 3 is 203 and hole 3 is 303, so the kinds stay distinct while
    // idx is below 100.
    return 100 + idx;
}
POOL_API int32_t setWallKinematicsParams(int32_t h, int32_t body, int32_t s, int32_t a, int32_t e) {
    Log("setWallKinematicsParams", h, body, s, a, e);
    return 0;
}
POOL_API int32_t CreateCircle(int32_t h, int32_t idx, int32_t x, int32_t y, int32_t r) {
    Log("CreateCircle", h, idx, x, y, r);
    return 200 + idx;
}
POOL_API int32_t CreateHole(int32_t h, int32_t idx, int32_t x, int32_t y, int32_t r) {
    Log("CreateHole", h, idx, x, y, r);
    return 300 + idx;
}
POOL_API int32_t setHoleParams(int32_t h, int32_t body, int32_t tx, int32_t ty, int32_t nx, int32_t ny,
                               int32_t c) {
    Log("setHoleParams", h, body, tx, ty, nx, ny, c);
    return 0;
}
POOL_API int32_t ResetAllBall(int32_t h) {
    Log("ResetAllBall", h);
    return 0;
}
POOL_API int32_t SetBall(int32_t h, int32_t idx, int32_t x, int32_t y, int32_t alive, int32_t stop) {
    Log("SetBall", h, idx, x, y, alive, stop);
    return 0;
}
POOL_API int32_t SetRotate(int32_t h, int32_t idx, double w, double x, double y, double z) {
    Log("SetRotate", h, idx, w, x, y, z);
    return 0;
}
POOL_API int32_t FreeBall(int32_t h, const int32_t* a) {
    Log("FreeBall", h, a[0], a[1], a[2]);
    return 0;
}
POOL_API int32_t ChekBall(int32_t h, const int32_t* a) {
    Log("ChekBall", h, a[0], a[1], a[2]);
    // A reference, so the erase below uses up the script itself. With {5, 7} queued and chekAnswer
    // -1, successive calls return 5, 7, -1, -1.
    auto& queued = S().chekAnswers;
    if (!queued.empty()) {
        const int32_t answer = queued.front();
        queued.erase(queued.begin());
        return answer;
    }
    return S().chekAnswer;
}
POOL_API int32_t HitBall(int32_t h, const int32_t* a) {
    Log("HitBall", h, a[0], a[1], a[2], a[3], a[4]);
    return 0;
}
POOL_API int32_t UpdateFrameNew(int32_t h, int32_t* out) {
    Log("UpdateFrameNew", h);
    out[0] = S().result;
    // The division drops an incomplete trailing record. Reading does not consume records, so the
    // same contacts return each tick until the test changes them.
    out[1] = static_cast<int32_t>(S().records.size() / POOL_COLLISION_INTS);
    return 0;
}
POOL_API int32_t UpdateInfoNew(int32_t h, int32_t* out, int32_t count) {
    Log("UpdateInfoNew", h, count);
    int32_t n = static_cast<int32_t>(S().records.size() / POOL_COLLISION_INTS);
    if (count < n) n = count;
    for (int32_t i = 0; i < n * POOL_COLLISION_INTS; ++i) out[i] = S().records[i];
    return n;
}
POOL_API int32_t GetBallInfo(int32_t h, int32_t idx, int32_t* out) {
    Log("GetBallInfo", h, idx);
    for (int i = 0; i < POOL_BALL_INFO_INTS; ++i) out[i] = idx * 100 + i;
    return 0;
}
POOL_API int32_t GetRotate(int32_t h, double* out) {
    // The caller must fill all five doubles first: they are logged before slots 1 to 4 are
    // overwritten, and out[0] is echoed in out[4].
    Log("GetRotate", h, out[0], out[1], out[2], out[3], out[4]);
    out[1] = 0.5;
    out[2] = -0.5;
    out[3] = 0.25;
    out[4] = out[0];
    return 0;
}
POOL_API int32_t GetBallInfoAll(int32_t h, int32_t count, int32_t* out) {
    Log("GetBallInfoAll", h, count);
    // Splits the flat index into ball and field, giving the same numbers as GetBallInfo: field 2
    // of ball 3 is 302.
    for (int32_t i = 0; i < count * POOL_BALL_INFO_INTS; ++i)
        out[i] = (i / POOL_BALL_INFO_INTS) * 100 + i % POOL_BALL_INFO_INTS;
    return count;
}
POOL_API int32_t GetRotateAll(int32_t h, int32_t count, double* out) {
    Log("GetRotateAll", h, count);
    for (int32_t i = 0; i < count; ++i) {
        out[4 * i] = 0.5;
        out[4 * i + 1] = -0.5;
        out[4 * i + 2] = 0.25;
        out[4 * i + 3] = i;
    }
    return count;
}

}  // extern "C"
