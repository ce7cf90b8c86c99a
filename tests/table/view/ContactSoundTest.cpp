// A real shot on the real core, heard through the engine's audio device: the strike, every
// contact at its impact speed and every pocketing reach the speakers as the table view chose.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "table/helpers/Audior.h"
#include "table/view/PoolView.h"
#include "tests/table/TableTestScene.h"

namespace banked::table {
namespace {

using engine::AudioDevice;
using engine::AudioPlayRecord;

// Names are the contract here: SetUp registers a silent clip under each one and the tests compare
// play records by name. The numbered cue and pot variants are chosen by a strength grade from 0 to
// 3, while ball and cushion contacts have a single clip and differ in volume alone.
constexpr const char* kClips[] = {
    "sound_collision_cuewithball_0",
    "sound_collision_cuewithball_1",
    "sound_collision_cuewithball_2",
    "sound_collision_cuewithball_3",
    "sound_collision_ballwithball",
    "sound_collision_cushion",
    "sound_pot_0",
    "sound_pot_1",
    "sound_pot_2",
    "sound_pot_3",
};

// Two logs are filled side by side: `played` from the audio device and `expected` from the core's
// own events. A test passes when they agree entry by entry, with `played` one ahead because the
// cue strike adds no entry to `expected`.
class ContactSounds : public testing::TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        // The id is kept because the callback captures this fixture and the device is reached
        // through a shared instance; TearDown has to unregister it before the fixture goes away.
        listener_ = AudioDevice::Instance().AddPlayListener(
            [this](const AudioPlayRecord& r) { played.push_back(r); });
        // The table view takes its sound player before it builds the table, as in the scenes.
        pool->Clear();
        engine::GameObject& host = pool->GetGameObject();
        auto* source = host.AddComponent<engine::AudioSource>();
        pool->audior = host.AddComponent<Audior>();
        pool->audior->soundAudioSource = source;
        for (const char* clip : kClips)
            pool->audior->audioClipSources.push_back({clip, engine::AudioClip::Silent(clip, 0.1f)});
        ASSERT_TRUE(pool->Initialize(layout));
        // These handlers turn core events into expected sounds with the same ContactVolume and
        // GetSoundIndexByPower helpers the table tests check on their own. What is tested here is
        // therefore the wiring and order, not the formulas.
        Core().onUpdateBall2Ball.Add([this](const std::shared_ptr<core::BallInfo>&,
                                            const std::shared_ptr<core::BallInfo>&,
                                            const std::shared_ptr<core::CollisionInfo>& c) {
            expected.push_back({"sound_collision_ballwithball", ContactVolume(c->speed)});
        });
        Core().onUpdateBall2Wall.Add([this](const std::shared_ptr<core::BallInfo>&,
                                            const std::shared_ptr<core::WallInfo>&,
                                            const std::shared_ptr<core::CollisionInfo>& c) {
            expected.push_back({"sound_collision_cushion", ContactVolume(c->speed)});
        });
        Core().onUpdateBall2Hole.Add([this](const std::shared_ptr<core::BallInfo>&,
                                            const std::shared_ptr<core::HoleInfo>&,
                                            const std::shared_ptr<core::CollisionInfo>& c) {
            // A pot differs from a contact: its speed selects one of four clips and the volume
            // stays at 1, so a slow drop is told from a fast one by name rather than by loudness.
            expected.push_back({"sound_pot_" + std::to_string(GetSoundIndexByPower(
                                                   c->speed, core::PoolDefine::BALLMAXSPEED)),
                                1});
            pots.push_back(c->speed);
        });
        Core().onUpdatePoolFinishWork.Add([this](const std::shared_ptr<core::PoolInfo>&) { atRest = true; });
    }
    void TearDown() override {
        AudioDevice::Instance().RemovePlayListener(listener_);
        TableFixture::TearDown();
    }

    // Only the cue ball and ball 1, the object ball halfway to pocket 0; aimed straight at it.
    void SetUpStraightPot() {
        // Balls from index 2 upwards are taken off through clones passed to the core, so the
        // layout's entries are not edited here. With them gone, nothing can deflect the shot or
        // add ball contacts of its own.
        for (size_t i = 2; i < layout->ballInfos.size(); ++i) {
            auto gone = layout->ballInfos[i]->CloneInfo();
            gone->alive = 0;
            Core().SetBall(gone);
        }
        const auto& hole = layout->holeInfos[0];
        const int cueX = 0, cueY = -40206;
        Place(0, cueX, cueY);
        // The midpoint puts cue ball, object ball and pocket on one line, so a full hit sends ball
        // 1 straight towards the pocket.
        Place(1, (cueX + hole->posx) / 2, (cueY + hole->posy) / 2);
        const double dx = hole->posx - cueX, dy = hole->posy - cueY, len = std::hypot(dx, dy);
        // The aim is a unit direction in fixed point, where 65536 stands for 1. A direction of
        // (0.6, 0.8) would become (39321, 52428), the cast cutting off the fractions.
        Core().SetAim(static_cast<int>(dx / len * 65536), static_cast<int>(dy / len * 65536));
    }
    // On the table again even after a previous shot potted it.
    void Place(size_t i, int posx, int posy) {
        auto ball = layout->ballInfos[i]->CloneInfo();
        ball->alive = 1;
        ball->posx = posx;
        ball->posy = posy;
        Core().SetBall(ball);
    }
    // Plays one shot to its end. The logs are emptied after the setup calls and before HitBall, so
    // the first entry in `played` is the strike itself and a second shot does not see the sounds
    // of the first.
    void Shoot(int force) {
        atRest = false;
        Core().ResetHitInfo();
        Core().SetForce(force);
        played.clear();
        expected.clear();
        pots.clear();
        Core().HitBall();
        // The limit is 1800 steps of 1/60 second, or 30 simulated seconds. It turns a shot that
        // does not settle into a failed assertion instead of an endless loop.
        for (int i = 0; i < 60 * 30 && !atRest; ++i) {
            pool->FixedUpdateSelf(1.0f / 60);
            Tick();
        }
        ASSERT_TRUE(atRest) << "the balls never came to rest";
    }

    struct Heard {
        std::string clip;
        float volume;
    };
    std::vector<AudioPlayRecord> played;
    std::vector<Heard> expected;  // what each core event should sound like, in event order
    std::vector<int> pots;
    bool atRest = false;

  private:
    int listener_ = 0;
};

TEST_F(ContactSounds, EveryContactAndPotIsHeardAtItsImpactVolume) {
    SetUpStraightPot();
    // The force is 26214 of 65536. Graded in thirds and rounded up, 0.4 * 3 = 1.2 becomes 2, hence
    // the clip ending in _2.
    Shoot(65536 * 2 / 5);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played[0].clip, "sound_collision_cuewithball_2") << "a strike at 40 % of full force";
    EXPECT_FLOAT_EQ(played[0].volume, 1.0f);
    ASSERT_FALSE(pots.empty()) << "the straight shot potted nothing";
    ASSERT_EQ(played.size(), expected.size() + 1) << "one sound for each contact and each pot";
    bool ballHit = false;
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& heard = played[i + 1];
        EXPECT_EQ(heard.clip, expected[i].clip) << "sound " << i + 1;
        EXPECT_NEAR(heard.volume, expected[i].volume, 1e-6) << heard.clip;
        EXPECT_TRUE(heard.oneShot);
        ballHit = ballHit || heard.clip == "sound_collision_ballwithball";
    }
    EXPECT_TRUE(ballHit) << "the cue ball never met the object ball";
    // The impact set the loudness: a ball-ball contact of this shot is neither silent nor full.
    for (const auto& heard : played) {
        if (heard.clip == "sound_collision_ballwithball") {
            EXPECT_GT(heard.volume, 0.0f);
            EXPECT_LT(heard.volume, 1.0f);
        }
    }
}

TEST_F(ContactSounds, HarderStrikeHitsLouder) {
    // Returns -1 when no ball contact was heard, so the later check that the soft shot is above 0
    // also proves that the balls met.
    const auto loudestBallHit = [this] {
        float v = -1;
        for (const auto& heard : played) {
            if (heard.clip == "sound_collision_ballwithball") v = std::max(v, heard.volume);
        }
        return v;
    };
    SetUpStraightPot();
    Shoot(65536 / 5);
    const float soft = loudestBallHit();
    SetUpStraightPot();
    Shoot(65536);
    const float hard = loudestBallHit();
    ASSERT_GT(soft, 0);
    // Full force is five times the soft shot, yet only a factor of 1.5 is asked for, because
    // contact volume stops at 1 and the ratio can be much smaller than that of the forces.
    EXPECT_GT(hard, soft * 1.5f);
}

}  // namespace
}  // namespace banked::table
