/*
 * Builds the start tips' picture of the layout and later sends its pieces to the table. Show
 * starts a short sequence whose callback builds balls, then seals, then circles; each takes the
 * next slot through ballTransformIdx, so the build order fixes the slot numbers. PlacePiece
 * appends to objectUIs, pieceFits_ and ballShadows together, which keeps the three parallel by
 * index. ObjectJumpToTable starts the jumps and reports once after the last, and ClearUIBalls
 * empties the picture and resets the counter. Layout, seals and circles must be supplied before
 * the callback runs, since it builds the picture only once.
 */
#include "levels/play/hud/VMPVEGStartTips.h"

#include <memory>
#include <random>

#include "engine/core/Log.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "ui/binding/BindingImage.h"
#include "table/view/PoolView.h"
#include "ui/pops/PopFrame.h"

namespace banked::levels {

namespace {

constexpr float kSlotGrowSeconds = 0.5f;
constexpr float kBallDelayMax = 0.1f;
constexpr float kJumpStagger = 0.1f;
// The picture is built once the card has opened.
constexpr float kPictureAfterSeconds = 0.2f;

float RandomDelay() {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.0f, kBallDelayMax)(random);
}

// A sealed pocket's marker across, in world units (as the table draws it).
constexpr float kSealDiameter = 0.6f;

// The share of targetScale that makes a piece `diameter` world units across fit a slot as a
// ball does; 1 for pieces no larger than a ball.
float FitOf(float diameter) {
    // Were a ball 0.3 units across, a 0.6 seal would give 0.3 / 0.6 = 0.5 and be drawn at half of
    // targetScale.
    const float ball = 2 * table::GameBallUI{}.ballRadius;
    return diameter > ball ? ball / diameter : 1.0f;
}

std::string SlotName(int number) {
    std::string name = VMPVEGStartTips::kSlotFormat;
    // Number 2 gives GO_Ball_2. The format must keep its {0}: without it find returns npos and
    // replace throws.
    return name.replace(name.find("{0}"), 3, std::to_string(number));
}

void ShowSlotSprite(engine::RectTransform& slot, const char* sprite) {
    engine::GameObject& o = slot.GetGameObject();
    if (auto* binding = o.GetComponent<ui::BindingImage>()) {
        binding->updateBindingData(nullptr, ui::Binding{}, ui::Value(sprite));
    } else if (auto* image = o.GetComponent<engine::Image>()) {
        image->SetSprite(sprite);
    }
}

engine::Camera* TaggedCamera(engine::Scene& scene, const char* tag) {
    engine::GameObject* o = scene.FindWithTag(tag);
    return o ? o->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

void VMPVEGStartTips::Initialize() {
    ui::VMBehaviour::Initialize();
    // TakeSlot increments before it reads, so a start at 0 makes slot 1 the first.
    ballTransformIdx = 0;
    cameraUI3D = TaggedCamera(GetScene(), "UI3DCamera");
    cameraMain = engine::Camera::Main();
    ballUIs.clear();
    bagCloseUIs.clear();
    ballCircleUIs.clear();
    objectUIs.clear();
    pieceFits_.clear();
    ballShadows.clear();
    targets.dicTarget.clear();
    pictureBuilt_ = false;
    if (ballSlotPixels > 0) {
        if (engine::Camera* main = cameraMain.Get()) {
            // A default ball serves as the measure: if its diameter covers 40 pixels at that
            // height and ballSlotPixels is 60, targetScale becomes 1.5.
            table::GameBallUI reference;
            const float diameter = 2 * reference.ballRadius * main->PixelsPerUnitAt(reference.targetH2F);
            if (diameter > 0) targetScale = ballSlotPixels / diameter;
        }
    }
    // Pieces are placed by the interface camera and land where the main camera shows the table:
    // both look from the same height.
    if (engine::Camera* ui3d = cameraUI3D.Get()) {
        if (engine::Camera* main = cameraMain.Get()) {
            engine::Vec3 p = ui3d->GetTransform().Position();
            p.y = main->GetTransform().Position().y;
            ui3d->GetTransform().SetPosition(p);
        }
    }
}

void VMPVEGStartTips::Show() {
    ui::VMBehaviour::Show();
    ui::PlayPopOpen(GetGameObject());
    // A sequence left from an earlier Show is killed first, so only one can be waiting to build
    // the picture.
    if (showSequence_) showSequence_->Kill();
    showSequence_ = engine::NewSequence();
    // Both lambdas hold a handle instead of a raw pointer and test it, in case the pop is gone
    // when the sequence runs.
    engine::Handle<VMPVEGStartTips> self(this);
    showSequence_->SetGuard([self] { return static_cast<bool>(self); });
    showSequence_->AppendInterval(kPictureAfterSeconds);
    showSequence_->AppendCallback([self] {
        VMPVEGStartTips* tips = self.Get();
        if (!tips || tips->pictureBuilt_) return;
        // Set before building, so a later Show does not add a second set of pieces; ClearUIBalls
        // and Initialize lower it again.
        tips->pictureBuilt_ = true;
        tips->CreateUIBalls();
        tips->CreateUIHoleCloses();
        tips->CreateUIBallCircles();
    });
}

void VMPVEGStartTips::Hide() {
    if (showSequence_) showSequence_->Kill();
    showSequence_ = nullptr;
    ui::VMBehaviour::Hide();
}

void VMPVEGStartTips::UpdateDataContext(ui::Value data) {
    pVEInfo = AsPVEInfo(data);
    if (!pVEInfo) return;
    ui::VMBehaviour::UpdateDataContext(std::move(data));
}

void VMPVEGStartTips::UpdatePoolInfo(const std::shared_ptr<PVEPoolInfo>& info) {
    poolInfo = info;
    SetDirty("poolInfo");
}

engine::RectTransform* VMPVEGStartTips::Slot(int number) const {
    const std::string name = SlotName(number);
    // An object found here settles the answer even when it has no RectTransform; FindChild is
    // tried only when nothing is found.
    if (engine::GameObject* o = GetSceneObject(name)) return o->GetComponent<engine::RectTransform>();
    engine::GameObject* o = GetGameObject().FindChild(name);
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* VMPVEGStartTips::TakeSlot(const char* sprite, float delay) {
    // The number is used up even when the slot is missing, so later pieces keep their own slot
    // numbers.
    ++ballTransformIdx;
    engine::RectTransform* slot = Slot(ballTransformIdx);
    if (!slot) {
        LogWarning("VMPVEGStartTips", "the picture has no slot " + SlotName(ballTransformIdx));
        return nullptr;
    }
    engine::Transform& t = slot->GetTransform();
    // Stops tweens still running on the slot, such as an unfinished grow, which would compete with
    // the new one for its scale.
    engine::KillTweens(t);
    engine::DOScale(t, 1.0f, kSlotGrowSeconds)->SetEase(engine::Ease::OutBounce).SetDelay(delay);
    ShowSlotSprite(*slot, sprite);
    return slot;
}

// Without a slot the piece is still scaled, shown and recorded, only not positioned, so it takes
// part in the jump like the others. The null slot is pushed too, to keep the three lists the same
// length.
void VMPVEGStartTips::PlacePiece(table::SceneObjectUI& piece, engine::RectTransform* slot, float delay,
                                 float fit) {
    if (slot) {
        const engine::Rect r = slot->ScreenRect();
        // The slot's own depth: its local z.
        piece.SetUIPosition({r.x + r.w / 2, r.y + r.h / 2, 0}, slot->GetTransform().LocalPosition().z);
    }
    piece.RefreshScale(targetScale * fit);
    piece.Show();
    piece.FallDownAni(delay);
    objectUIs.emplace_back(&piece);
    pieceFits_.push_back(fit);
    ballShadows.emplace_back(slot);
}

void VMPVEGStartTips::CreateUIBalls() {
    if (!poolInfo) return;
    for (const auto& ball : poolInfo->ballInfos) {
        // A ball that is skipped here takes no slot, so the picture has no gaps.
        if (!ball || ball->alive != 1) continue;
        const float delay = RandomDelay();
        engine::RectTransform* slot = TakeSlot(kBallSprite, delay);
        auto* piece = engine::MonoPool::Allocate<table::GameBallUI>(ballUIPrefab);
        if (!piece) {
            LogError("VMPVEGStartTips", "the ball template makes no picture ball");
            return;
        }
        piece->Initialize();
        piece->Binding(ball);
        PlacePiece(*piece, slot, delay, 1.0f);
        ballUIs.emplace_back(piece);
    }
}

void VMPVEGStartTips::CreateUIHoleCloses() {
    // An empty list returns before TakeSlot, so the circles move up: with five slots taken by
    // balls and no seals, the circles get slot 6.
    if (holeCloseInfos.empty()) return;
    engine::RectTransform* slot = TakeSlot(kSealSprite, 0);
    for (const auto& seal : holeCloseInfos) {
        if (!seal) continue;
        auto* piece = engine::MonoPool::Allocate<table::GameBagCloseUI>(bagCloseUIPrefab);
        if (!piece) {
            LogError("VMPVEGStartTips", "the seal template makes no picture seal");
            return;
        }
        piece->Initialize();
        piece->Binding(*seal);
        PlacePiece(*piece, slot, 0, FitOf(kSealDiameter));
        bagCloseUIs.emplace_back(piece);
    }
}

void VMPVEGStartTips::CreateUIBallCircles() {
    if (dicCircleInfo.empty()) return;
    engine::RectTransform* slot = TakeSlot(kCircleSprite, 0);
    for (const auto& [key, circle] : dicCircleInfo) {
        if (!circle) continue;
        auto* piece = engine::MonoPool::Allocate<table::GameBallCircleUI>(ballCircleUIPrefab);
        if (!piece) {
            LogError("VMPVEGStartTips", "the circle template makes no picture circle");
            return;
        }
        piece->Initialize();
        piece->Binding(*circle);
        // The outer radius is cut to an int before ToWorld, then doubled, because FitOf expects a
        // diameter.
        PlacePiece(*piece, slot, 0, FitOf(2 * table::ToWorld(static_cast<int>(circle->OuterRadius()))));
        ballCircleUIs.emplace_back(piece);
    }
}

void VMPVEGStartTips::RefreshUITargetScale() {
    // A piece whose handle is gone is skipped but still counted by i, so each fit stays with its
    // own piece.
    for (std::size_t i = 0; i < objectUIs.size(); ++i)
        if (table::SceneObjectUI* piece = objectUIs[i].Get())
            piece->RefreshScale(targetScale * pieceFits_[i]);
}

void VMPVEGStartTips::ObjectJumpToTable(std::function<void()> onAllFinish) {
    std::vector<table::SceneObjectUI*> pieces;
    for (const auto& handle : objectUIs)
        if (table::SceneObjectUI* piece = handle.Get()) pieces.push_back(piece);
    if (pieces.empty()) {
        // Nothing to wait for: the level starts at once.
        if (onAllFinish) onAllFinish();
        return;
    }
    // Counter and callback are shared by the jumps' lambdas because they must outlive this call.
    // With three live pieces the count goes 3, 2, 1, 0, and the callback runs on reaching 0.
    auto left = std::make_shared<std::size_t>(pieces.size());
    auto done = std::make_shared<std::function<void()>>(std::move(onAllFinish));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        pieces[i]->JumpToTable(
            [left, done] {
                // Zero is tested before the decrement, because the count is unsigned and an extra
                // call would wrap it round.
                if (*left == 0 || --*left != 0) return;
                if (auto finish = std::move(*done)) finish();
            },
            kJumpStagger * static_cast<float>(i));
    }
}

void VMPVEGStartTips::ClearUIBalls() {
    auto clearPiece = [](table::SceneObjectUI* piece) {
        if (!piece) return;
        piece->Hide();
        piece->Clear();
    };
    for (auto& h : ballUIs) {
        if (auto* piece = h.Get()) piece->Unbinding();
        clearPiece(h.Get());
    }
    for (auto& h : bagCloseUIs) {
        if (auto* piece = h.Get()) piece->Unbinding();
        clearPiece(h.Get());
    }
    for (auto& h : ballCircleUIs) {
        if (auto* piece = h.Get()) piece->Unbinding();
        clearPiece(h.Get());
    }
    // A slot shared by several seals or circles occurs here more than once, and repeating the
    // reset changes nothing. Scale 0 hides the slot and is where its next growth in TakeSlot
    // starts.
    for (auto& h : ballShadows) {
        if (engine::RectTransform* slot = h.Get()) {
            engine::KillTweens(slot->GetTransform());
            slot->GetTransform().SetLocalScale({0, 0, 0});
        }
    }
    ballUIs.clear();
    bagCloseUIs.clear();
    ballCircleUIs.clear();
    objectUIs.clear();
    pieceFits_.clear();
    ballShadows.clear();
    ballTransformIdx = 0;
    pictureBuilt_ = false;
}

void VMPVEGStartTips::Clear() {
    // The sequence is stopped first, so it cannot build a picture after the pieces and their
    // source lists are cleared.
    if (showSequence_) showSequence_->Kill();
    showSequence_ = nullptr;
    ClearUIBalls();
    ClearTargets();
    holeCloseInfos.clear();
    dicCircleInfo.clear();
    ui::VMBehaviour::Clear();
}

}  // namespace banked::levels
