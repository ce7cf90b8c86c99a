#pragma once
// The standard easing curves (Robert Penner's set), by the names the game's tweens use.
// Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
#include <functional>
#include <optional>
#include <string_view>

namespace banked::engine {

enum class Ease {
    Unset,  // the tween engine's default curve (OutQuad)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve used by tweens that do not set one.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Shape parameters of the Back and Elastic curves; the defaults are the classic ones.
struct EaseParams {
    float overshoot = 1.70158f;  // Back: how far it swings past the ends
    float amplitude = 1.0f;      // Elastic: size of the swing (below 1 counts as 1)
    float period = 0.0f;         // Elastic: 0 picks 0.3 (In/Out) or 0.45 (InOut)
};

// Eased progress for linear progress t in [0, 1]. t outside [0, 1] is clamped.
float EvaluateEase(Ease ease, float t, const EaseParams& params = {});

// A custom curve (for example an authored animation curve); when set it replaces the Ease.
using EaseFunction = std::function<float(float)>;

// Name lookup ("OutBack", "InOutCubic", ...) for curves named in data; nullopt when unknown.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace banked::engine
