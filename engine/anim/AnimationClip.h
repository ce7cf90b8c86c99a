#pragma once
// A clip of keyed values over time for an object and its children: position, scale,
// rotation about the vertical axis, colour, active flag and sprite frame; and named events
// at given times (the cue strike calls back at the moment of impact).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Curve.h"

namespace banked::engine {

enum class AnimProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalScale,  // LocalScale sets all three
    LocalEulerY,
    ColorR,
    ColorG,
    ColorB,
    ColorA,       // 0..1, on an interface graphic or a world sprite
    Active,       // on above 0.5
    SpriteFrame,  // index into `frames`
};

struct AnimTrack {
    std::string path;  // child path below the animator's object ("" is the object itself)
    AnimProperty property = AnimProperty::LocalPositionX;
    AnimationCurve curve;
    std::vector<std::string> frames;  // sprite names for SpriteFrame
};

struct AnimEvent {
    float time = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;

    AnimTrack& AddTrack(std::string path, AnimProperty property, AnimationCurve curve) {
        tracks.push_back({std::move(path), property, std::move(curve), {}});
        return tracks.back();
    }
};

using AnimationClipRef = std::shared_ptr<AnimationClip>;

}  // namespace banked::engine
