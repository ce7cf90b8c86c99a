/*
 * Defines in code the templates a table is assembled from: balls, shadows, pockets, drag handles,
 * sparks, level markers and the pieces of the opening picture. Get registers them in the shared
 * PrefabRegistry on its first call and keeps the references in one static TablePrefabs, which it
 * returns from then on. Each entry pairs a path with a builder that receives the root object and
 * adds components, children and starting values. Looks shared by several templates sit in the
 * helpers before Get.
 */
#include "table/TablePrefabs.h"

#include <tuple>

#include "engine/camera/Collider.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "table/view/BallRenderer.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/fx/TrailRenderer.h"
#include "table/view/GameBag.h"
#include "table/markers/GameBagClose.h"
#include "table/pieces/GameBagCloseUI.h"
#include "table/pieces/GameBallCircleUI.h"
#include "table/pieces/GameBallUI.h"
#include "engine/ui/Canvas.h"
#include "table/markers/GameBallCircle.h"
#include "core/model/PoolDefine.h"
#include "table/markers/GameBallTargetEffect.h"
#include "table/markers/GamePocketMark.h"
#include "table/controls/GameAimLine.h"
#include "table/controls/GameSighterGuide.h"
#include "table/helpers/TrailRendererReset.h"
#include "table/markers/GameBallTrail.h"
#include "table/view/GameBall.h"
#include "table/controls/GameBallCtr.h"
#include "table/view/GameBallInHole.h"
#include "table/view/GameBallShadow.h"
#include "table/view/PoolView.h"

namespace banked::table {

using engine::GameObject;

namespace {

// A path that is already registered wins: its existing template is returned and the new builder is
// dropped.
engine::PrefabRef Register(const char* path, engine::PrefabBuilder builder) {
    auto& registry = engine::PrefabRegistry::Instance();
    if (registry.Contains(path)) return registry.Find(path);
    return registry.Register(path, std::move(builder));
}

// One short flash that grows and fades out. The longest particle life, 0.3, is under the duration
// of 0.35 after which GamePool::PlayEffect takes the object back, so the flash is not cut off.
// Raise the two together.
void Spark(GameObject& root, engine::Color color, float size) {
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->sprite = "particle_spark";
    ps->duration = 0.35f;
    ps->startLifetime = {0.25f, 0.3f};
    ps->startSpeed = {0.0f, 0.05f};
    ps->startSize = {size, size};
    ps->startColor = color;
    ps->useColorOverLifetime = true;
    // The end colour keeps the same red, green and blue and drops only alpha to 0, so the spark
    // fades without changing hue.
    ps->colorOverLifetime = engine::Gradient({{0, color}, {1, engine::Color{color.r, color.g, color.b, 0}}});
    ps->sizeOverLifetime = engine::AnimationCurve::Linear(1.0f, 1.8f);
}

// The opening picture's pieces are drawn over the interface, as if by a camera of their own.
constexpr int kPieceLayer = engine::Canvas::kInterfaceLayer + 1;

// A soft shadow under a thrown piece, on the same layer and below it.
engine::SpriteRenderer* PieceShadow(GameObject& root, engine::Vec2 size) {
    // The shadow is a child of the piece's root, and the sprite is returned so that the builder
    // can store it in the piece's shadow field.
    GameObject* o = root.GetScene().CreateGameObject("Shadow", &root);
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite("ball_shadow");
    sprite->size = size;
    sprite->color = engine::Color{255, 255, 255, 200};
    sprite->sortingLayer = kPieceLayer;
    return sprite;
}

// One ring of a level's target circle (0 the inner): a thin white ring with a faint fill, tinted
// the blue the level's tips name. The gold pocket-mark sprite would not do: a yellow picture
// tinted blue comes out olive, next to invisible on the green cloth.
void TargetCircleRing(engine::SpriteRenderer& sprite, int ring) {
    sprite.SetSprite("ghost_ball");
    // The table holds radii and a sprite wants its full width, hence the factor of 2. The ring
    // number is used as an index without a check; the callers pass 0 to 3.
    const float d = 2 * ToWorld(core::PoolDefine::BALLCIRCLERADIUS[static_cast<size_t>(ring)]);
    sprite.size = {d, d};
    // Outer rings are fainter: alpha runs 240, 210, 180, 150 for rings 0 to 3.
    sprite.color = engine::Color{90, 170, 255, static_cast<uint8_t>(240 - 30 * ring)};
}
}  // namespace

const TablePrefabs& TablePrefabs::Get() {
    // A function-local static is built once, on the first call, so the registrations below do not
    // run again.
    static const TablePrefabs prefabs = [] {
        TablePrefabs p;
        p.ball = Register("Prefabs/Table/GameBall", [](GameObject& root) {
            root.GetTransform().SetLocalPosition({0, kBallY, 0});
            auto* mesh = root.AddComponent<BallRenderer>();
            mesh->shadow = false;  // the shadow is its own view
            auto* collider = root.AddComponent<engine::CircleCollider>();
            collider->radius = 0.2f;
            // Raycasts pass over a new ball even though it has a collider and a receiver; the drag
            // handle below leaves its receiver at the default.
            root.AddComponent<TouchRayReceiver>()->raycastTarget = false;
            root.AddComponent<GameBall>();
        });
        p.shadow = Register("Prefabs/Table/GameBallShadow", [](GameObject& root) {
            root.GetTransform().SetLocalPosition({0, kShadowY, 0});
            auto* sprite = root.AddComponent<engine::SpriteRenderer>();
            sprite->SetSprite("ball_shadow");
            sprite->size = {0.42f, 0.42f};
            sprite->color = engine::Color{255, 255, 255, 200};
            root.AddComponent<GameBallShadow>();
        });
        p.ballInHole = Register("Prefabs/Table/GameBallInHole", [](GameObject& root) {
            root.GetTransform().SetLocalPosition({0, kBallY, 0});
            root.AddComponent<BallRenderer>()->shadow = false;
            root.AddComponent<GameBallInHole>();
        });
        p.bag = Register("Prefabs/Table/GameBag", [](GameObject& root) {
            root.GetTransform().SetLocalPosition({0, kBagY, 0});
            // The pointer is kept because the particle system is added afterwards and has to be
            // stored in inHoleEffect. The pocket therefore carries its own effect and needs no
            // separate template.
            auto* bag = root.AddComponent<GameBag>();
            auto* ps = root.AddComponent<engine::ParticleSystem>();
            ps->sprite = "particle_dot";
            ps->duration = 0.6f;
            ps->startLifetime = {0.5f, 0.5f};
            ps->startSpeed = {0, 0};
            ps->startSize = {0.5f, 0.5f};
            ps->startColor = engine::Color{255, 255, 255, 120};
            ps->useColorOverLifetime = true;
            ps->colorOverLifetime = engine::Gradient(
                {{0, engine::Color{255, 255, 255, 140}}, {1, engine::Color{255, 255, 255, 0}}});
            // The puff swells from 0.6 to 1.6 times its start size of 0.5, that is from 0.3 to 0.8
            // wide.
            ps->sizeOverLifetime = engine::AnimationCurve::Linear(0.6f, 1.6f);
            bag->inHoleEffect = ps;
        });
        p.ballCtr = Register("Prefabs/Table/GameBallCtr", [](GameObject& root) {
            root.GetTransform().SetLocalPosition({0, kHandleY, 0});
            auto* ring = root.AddComponent<engine::SpriteRenderer>();
            ring->SetSprite("target_circle");
            ring->size = {0.62f, 0.62f};
            ring->color = engine::Color{255, 255, 255, 200};
            // The touch area is wider than the picture: the ring is 0.62 across, a radius of 0.31,
            // while the collider reaches 0.4, so a touch just outside the ring still takes hold.
            root.AddComponent<engine::CircleCollider>()->radius = 0.4f;
            root.AddComponent<TouchRayReceiver>();
            root.AddComponent<GameBallCtr>();
        });
        p.ball2BallEffect = Register("Prefabs/Table/Effect_Ball2Ball", [](GameObject& root) {
            // PlayEffect replaces the position on the table but keeps this height, so 3.3 is where
            // the spark is shown. The cushion spark below uses the same height.
            root.GetTransform().SetLocalPosition({0, 3.3f, 0});
            Spark(root, engine::Color{255, 244, 200, 230}, 0.35f);
        });
        p.ball2WallEffect = Register("Prefabs/Table/Effect_Ball2Wall", [](GameObject& root) {
            root.GetTransform().SetLocalPosition({0, 3.3f, 0});
            Spark(root, engine::Color{190, 255, 210, 200}, 0.3f);
        });
        p.bagClose = Register("Prefabs/Table/GameBagClose", [](GameObject& root) {
            root.GetTransform().SetLocalPosition({0, 3.6f, 0});
            auto* seal = root.AddComponent<engine::SpriteRenderer>();
            seal->SetSprite("uiholeSeal");
            seal->size = {0.6f, 0.6f};
            root.AddComponent<GameBagClose>();
        });
        // The flat markers are layered by small steps in height: trail 3.1, target glow 3.12,
        // target circle 3.125, pocket mark 3.13, arrows 3.14. The sparks at 3.3 and the pocket
        // seal at 3.6 lie above them. Keep the order when changing one of these numbers.
        p.ballTrail = Register("Prefabs/Table/GameBallTrail", [](GameObject& root) {
            root.GetTransform().SetLocalPosition({0, 3.1f, 0});
            auto* trail = root.AddComponent<engine::TrailRenderer>();
            trail->time = 0.45f;
            trail->widthMultiplier = 0.3f;
            // Pooled, and hidden while its ball is off the table: each showing starts a new streak.
            root.AddComponent<TrailRendererReset>();
            root.AddComponent<GameBallTrail>();
        });
        p.ballTargetEffect = Register("Prefabs/Table/GameBallTargetEffect", [](GameObject& root) {
            root.GetTransform().SetLocalPosition({0, 3.12f, 0});
            auto* ps = root.AddComponent<engine::ParticleSystem>();
            ps->sprite = "particle_dot";
            ps->looping = true;
            ps->playOnAwake = true;
            // Six particles a second that live 0.8 seconds make about five alive at a time (6 x
            // 0.8 = 4.8), so the looping glow has no gaps.
            ps->rateOverTime = 6;
            ps->startLifetime = {0.8f, 0.8f};
            ps->startSpeed = {0, 0};
            ps->startSize = {0.5f, 0.5f};
            ps->useColorOverLifetime = true;
            ps->colorOverLifetime = engine::Gradient(
                {{0, engine::Color{255, 255, 255, 160}}, {1, engine::Color{255, 255, 255, 0}}});
            ps->sizeOverLifetime = engine::AnimationCurve::Linear(0.7f, 1.4f);
            // The glow alone barely tints the cloth: a bold gold ring, dark-edged so it also
            // reads against a yellow ball, says "this ball" at a glance.
            for (auto [name, size, color] : {std::tuple{"Ring_Edge", 0.92f, engine::Color{40, 24, 0, 230}},
                                             std::tuple{"Ring", 0.84f, engine::Color{255, 208, 40, 255}}}) {
                // The dark ring is 0.92 across and the gold one 0.84, which leaves a rim of 0.04
                // on each side.
                GameObject* ring = root.GetScene().CreateGameObject(name, &root);
                auto* sprite = ring->AddComponent<engine::SpriteRenderer>();
                sprite->SetSprite("target_circle");
                sprite->size = {size, size};
                sprite->color = color;
            }
            root.AddComponent<GameBallTargetEffect>();
        });
        p.pocketMark = Register("Prefabs/Table/GamePocketMark", [](GameObject& root) {
            root.GetTransform().SetLocalPosition({0, 3.13f, 0});
            // The same dark and gold pair at pocket size: 1.5 against 1.4 leaves a rim of 0.05.
            for (auto [name, size, color] : {std::tuple{"Ring_Edge", 1.5f, engine::Color{40, 24, 0, 230}},
                                             std::tuple{"Ring", 1.4f, engine::Color{255, 208, 40, 255}}}) {
                GameObject* ring = root.GetScene().CreateGameObject(name, &root);
                auto* sprite = ring->AddComponent<engine::SpriteRenderer>();
                sprite->SetSprite("target_circle");
                sprite->size = {size, size};
                sprite->color = color;
            }
            root.AddComponent<GamePocketMark>();
        });
        p.ballCircle = Register("Prefabs/Table/GameBallCircle", [](GameObject& root) {
            auto* circle = root.AddComponent<GameBallCircle>();
            // The four rings share one parent, which is stored in circleBlue, so the whole circle
            // can be shown, hidden or moved through a single object. The height is set on this
            // parent and not on the root.
            GameObject* set = root.GetScene().CreateGameObject("CircleBlue", &root);
            // Over the target balls' gold rings: the circle is often where a target ball stands.
            set->GetTransform().SetLocalPosition({0, 3.125f, 0});
            for (int i = 0; i < 4; ++i) {
                GameObject* ring =
                    root.GetScene().CreateGameObject("SpriteCircle_" + std::to_string(i + 1), set);
                auto* sprite = ring->AddComponent<engine::SpriteRenderer>();
                TargetCircleRing(*sprite, i);
            }
            circle->circleBlue = set;
        });
        // Makes a builder for one arrow colour. The colour is captured by value because the
        // registered builder outlives this call.
        auto arrow = [](engine::Color color) {
            return [color](GameObject& root) {
                root.GetTransform().SetLocalPosition({0, 3.14f, 0});
                auto* sprite = root.AddComponent<engine::SpriteRenderer>();
                sprite->SetSprite("power_note");
                sprite->size = {0.22f, 0.12f};
                sprite->color = color;
            };
        };
        p.arrowBlue = Register("Prefabs/Table/ArrowBlue", arrow(engine::Color{110, 190, 255, 230}));
        p.arrowYellow = Register("Prefabs/Table/ArrowYellow", arrow(engine::Color{255, 214, 70, 230}));
        // The ball as a piece of the opening picture. Its mesh sits on the root itself, unlike the
        // seal and the circle below, which put their picture on a child.
        p.ballUI = Register("Prefabs/Table/GameBallUI", [](GameObject& root) {
            auto* mesh = root.AddComponent<BallRenderer>();
            mesh->shadow = false;  // the piece's shadow stays on the table, see below
            mesh->sortingLayer = kPieceLayer;
            // The same radius as the ghost ball in the sight guide below; change both if the ball
            // size changes.
            mesh->radius = ToWorld(2321);
            auto* piece = root.AddComponent<GameBallUI>();
            piece->meshRenderer = mesh;
            piece->shadow = PieceShadow(root, {0.42f, 0.42f});
            // Repeats the size given to PieceShadow, so the two must be edited together. The seal
            // below does the same with 0.6.
            piece->shadowSize = {0.42f, 0.42f};
        });
        p.bagCloseUI = Register("Prefabs/Table/GameHoleCloseUI", [](GameObject& root) {
            auto* piece = root.AddComponent<GameBagCloseUI>();
            // The seal is on a child beside the shadow, so moving or scaling it leaves the shadow
            // where it is.
            GameObject* visual = root.GetScene().CreateGameObject("Visual", &root);
            auto* seal = visual->AddComponent<engine::SpriteRenderer>();
            seal->SetSprite("uiholeSeal");
            seal->size = {0.6f, 0.6f};
            seal->sortingLayer = kPieceLayer;
            piece->visual = visual;
            piece->shadow = PieceShadow(root, {0.6f, 0.6f});
            piece->shadowSize = {0.6f, 0.6f};
        });
        p.sighterGuide = Register("Prefabs/Table/GameSighterGuide", [](GameObject& root) {
            auto* guide = root.AddComponent<GameSighterGuide>();
            guide->lineAim = BuildAimLine(root, "GO_LineAim", engine::Color{255, 255, 255, 235}, 0.06f, 1.0f);
            guide->circle = BuildGhostBall(root, ToWorld(2321));
            // The guide starts switched off and stays out of sight until something activates it.
            // AddLevelTableParts renames and registers it without turning it on.
            root.SetActive(false);
        });
        p.ballCircleUI = Register("Prefabs/Table/GameBallCircleUI", [](GameObject& root) {
            auto* piece = root.AddComponent<GameBallCircleUI>();
            GameObject* visual = root.GetScene().CreateGameObject("Visual", &root);
            for (int i = 0; i < 4; ++i) {
                GameObject* ring =
                    root.GetScene().CreateGameObject("SpriteCircle_" + std::to_string(i + 1), visual);
                auto* sprite = ring->AddComponent<engine::SpriteRenderer>();
                TargetCircleRing(*sprite, i);
                // TargetCircleRing does not touch the layer, so the table's circle stays on the
                // default one and this copy is lifted over the interface here.
                sprite->sortingLayer = kPieceLayer;
                // Rings are added from the inside out, so rings[0] is the inner one, named
                // SpriteCircle_1.
                piece->rings.push_back(sprite);
            }
            piece->visual = visual;
        });
        return p;
    }();
    return prefabs;
}

}  // namespace banked::table
