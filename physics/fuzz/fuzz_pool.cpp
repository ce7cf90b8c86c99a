// Drives random sequences of entry-point calls, with random and hostile arguments, into a few
// worlds. Any crash, sanitizer report or broken invariant is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "physics/pool_1_0.h"

namespace {

// Turns the raw input bytes into argument values. It borrows the buffer without copying it, so the
// data must outlive the reader.
class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return pos_ < size_; }
    // Past the end this yields 0 instead of reading on, so a case that starts on the last bytes
    // still gets all its arguments. Int() then gives INT32_MIN and Real() gives -32768.0.
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::int32_t Int() {
        // Mostly table-sized values, sometimes the extremes.
        switch (Byte() % 8) {
            case 0:
                return INT32_MIN;
            case 1:
                return INT32_MAX;
            case 2:
                return static_cast<std::int32_t>(Byte()) - 128;
            case 3:
                return 65536;
            default: {
                // Three bytes, high byte first, make a 24-bit number that is shifted to be centred
                // on zero: 80 00 10 gives 16. The range -8388608 to 8388607 reaches four times
                // past POOL_MAX_COORD on both sides.
                std::uint32_t v = 0;
                for (int i = 0; i < 3; ++i) v = (v << 8) | Byte();
                return static_cast<std::int32_t>(v) - 0x800000;
            }
        }
    }
    double Real() {
        switch (Byte() % 4) {
            case 0:
                return static_cast<double>(Int()) / 65536.0;
            case 1:
                // Finite, but squaring it overflows to infinity, which tests any normalising of a
                // quaternion.
                return 1e308 * (Byte() & 1 ? 1 : -1);
            case 2:
                return static_cast<double>(Byte()) / 255.0;
            default:
                return std::numeric_limits<double>::quiet_NaN();
        }
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Stays active in every build, unlike assert, so calls with side effects may be placed inside it.
#define Check(ok) CheckAt((ok), #ok, __LINE__)
void CheckAt(bool ok, const char* what, int line) {
    if (ok) return;
    std::fprintf(stderr, "broken invariant at line %d: %s\n", line, what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    std::vector<std::int32_t> worlds;
    // Tick budget shared by the whole input and all its worlds, which bounds the running time of
    // one input.
    int ticks = 0;
    while (in.More()) {
        std::uint8_t op = in.Byte();
        std::int32_t h = worlds.empty() ? in.Int() : worlds[in.Byte() % worlds.size()];
        if (in.Byte() % 16 == 0) h = in.Int();  // now and then a handle of nothing
        switch (op % 20) {
            case 0:
                if (worlds.size() < 4) {
                    std::int32_t w = InitPhysics_1_0();
                    // Only real handles are kept; a refusal is negative and never enters the list.
                    if (w > 0) worlds.push_back(w);
                }
                break;
            case 1:
                // A destroyed handle must leave the list, or the final loop would destroy it twice
                // and fail its check. The random handle may match a listed world too, hence the
                // search by value.
                if (DestroyPhysics(h) == POOL_OK) {
                    for (auto it = worlds.begin(); it != worlds.end(); ++it) {
                        if (*it == h) {
                            worlds.erase(it);
                            break;
                        }
                    }
                }
                break;
            case 2: {
                std::int32_t count = in.Byte() % 24;
                if (in.Byte() % 8 == 0) count = in.Int();
                // Arrays exactly as long as a valid count needs: a count the library refuses must
                // be refused without reading them (the sanitizer sees any read past their end).
                std::size_t n = count > 0 && count <= POOL_MAX_BALLS ? static_cast<std::size_t>(count) : 1;
                std::vector<std::int32_t> xy(2 * n), alive(n);
                for (std::size_t i = 0; i < n; ++i) {
                    // Usually a multiple of 600 from -76800 to 76200: byte 130 gives 1200. The
                    // step is smaller than the ball radius 2321, so overlapping starts are common.
                    xy[2 * i] = in.Byte() % 4 ? (static_cast<std::int32_t>(in.Byte()) - 128) * 600 : in.Int();
                    xy[2 * i + 1] = (static_cast<std::int32_t>(in.Byte()) - 128) * 600;
                    alive[i] = in.Byte() & 1;
                }
                bool nul = in.Byte() % 16 == 0;
                InitBallNew(h, count, nul ? nullptr : xy.data(), nul ? nullptr : alive.data());
                break;
            }
            case 3:
                // The remainder keeps the sign of Int(), so the index runs from -31 to 31.
                SetBallLockRotation(h, in.Int() % 32, in.Byte(), in.Byte(), in.Byte(), in.Byte());
                break;
            case 4:
                setBallKinematicsParams(h, in.Byte() % 24, in.Int(), in.Int(), in.Int(), in.Int(), in.Int(),
                                        in.Int());
                break;
            case 5:
                CreateWall(h, in.Int(), in.Int(), in.Int(), in.Int(), in.Int());
                break;
            case 6:
                setWallKinematicsParams(h, in.Byte() % 40, in.Int(), in.Int(), in.Int());
                break;
            case 7:
                CreateCircle(h, in.Int(), in.Int(), in.Int(), in.Int());
                break;
            case 8:
                CreateHole(h, in.Int(), in.Int(), in.Int(), in.Int());
                break;
            case 9:
                setHoleParams(h, in.Byte() % 40, in.Int(), in.Int(), in.Int(), in.Int(), in.Int());
                break;
            case 10:
                ResetAllBall(h);
                break;
            case 11:
                // The index runs from -1 to 24, so it falls just outside the table at both ends as
                // well as on it.
                SetBall(h, in.Byte() % 26 - 1, in.Int(), in.Int(), in.Byte() & 1, in.Byte() & 1);
                break;
            case 12:
                SetRotate(h, in.Byte() % 26 - 1, in.Real(), in.Real(), in.Real(), in.Real());
                break;
            case 13: {
                std::int32_t arr[3] = {in.Byte() % 26 - 1, in.Int(), in.Int()};
                FreeBall(h, in.Byte() % 16 ? arr : nullptr);
                break;
            }
            case 14: {
                std::int32_t arr[3] = {in.Byte() % 26 - 1, in.Int(), in.Int()};
                std::int32_t r = ChekBall(h, in.Byte() % 16 ? arr : nullptr);
                // A refused check passes as well, since POOL_CHECK_REFUSED is positive; only
                // answers below -1 fail.
                Check(r == POOL_CHECK_FREE || r >= 0);
                break;
            }
            case 15: {
                std::int32_t arr[5] = {in.Int(), in.Int(), in.Int(), in.Int(), in.Int()};
                // Spreads a byte over 0 to 65535, so half the strikes have a force in range, which
                // a plain Int() seldom gives.
                if (in.Byte() & 1) arr[0] = in.Byte() * 257;
                HitBall(h, in.Byte() % 16 ? arr : nullptr);
                break;
            }
            case 16:
            case 17: {
                int n = 1 + in.Byte() % 60;
                for (int i = 0; i < n && ticks < 3000; ++i, ++ticks) {
                    // Both start at -1, a value the checks below reject, so a successful tick that
                    // leaves either one unwritten is caught.
                    std::int32_t out[2] = {-1, -1};
                    // Leaving here skips the increment, so a refused world uses up none of the
                    // tick budget.
                    if (UpdateFrameNew(h, out) != POOL_OK) break;
                    Check(out[0] == 0 || out[0] == 1);
                    Check(out[1] >= 0);
                    // The extra int keeps the pointer non-null when there were no contacts; a null
                    // array would be refused and the count check would fail.
                    std::vector<std::int32_t> records(static_cast<std::size_t>(out[1]) * POOL_COLLISION_INTS +
                                                      1);
                    Check(UpdateInfoNew(h, records.data(), out[1]) == out[1]);
                    for (std::int32_t k = 0; k < out[1]; ++k) {
                        std::int32_t type = records[static_cast<std::size_t>(k) * POOL_COLLISION_INTS];
                        Check(type >= POOL_CONTACT_BALL && type <= POOL_CONTACT_HOLE);
                    }
                }
                break;
            }
            case 18: {
                std::int32_t out[13];
                GetBallInfo(h, in.Byte() % 26 - 1, in.Byte() % 16 ? out : nullptr);
                // All balls at once: the count asked for, never a value past it.
                const std::int32_t count = in.Byte() % 30 - 2;
                // Count is at most 27, so with room for 28 balls there is always a block after the
                // last one requested. The -7 fill marks ints nobody wrote.
                std::vector<std::int32_t> all(28 * POOL_BALL_INFO_INTS, -7);
                const std::int32_t n = GetBallInfoAll(h, count, in.Byte() % 16 ? all.data() : nullptr);
                Check(n < 0 || n == count);
                // Looks at the first int after the last block: for 27 balls that is index 351 of
                // 364.
                if (n >= 0) Check(all[static_cast<std::size_t>(n) * POOL_BALL_INFO_INTS] == -7);
                break;
            }
            default: {
                // The ball index travels as a double here, so it can be NaN, huge or fractional.
                double out[5] = {in.Real(), 0, 0, 0, 0};
                GetRotate(h, in.Byte() % 16 ? out : nullptr);
                const std::int32_t count = in.Byte() % 30 - 2;
                std::vector<double> all(28 * 4, -7.0);
                const std::int32_t n = GetRotateAll(h, count, in.Byte() % 16 ? all.data() : nullptr);
                Check(n < 0 || n == count);
                // Same guard with four doubles per ball, index 108 of 112 at most; -7.0 is exact
                // in binary, so plain equality works.
                if (n >= 0) Check(all[static_cast<std::size_t>(n) * 4] == -7.0);
                break;
            }
        }
    }
    // Frees the remaining worlds so none pile up toward POOL_MAX_WORLDS across inputs run in one
    // process, and proves that each listed handle was still valid.
    for (std::int32_t w : worlds) Check(DestroyPhysics(w) == POOL_OK);
    return 0;
}
