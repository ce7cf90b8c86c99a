/*
 * Moves a clock through the current state's clip, fires the events the clock passes and writes the
 * clip's values onto the object and its children. Setters only store parameter values; Update
 * reads them later, after advancing the time and applying the pose, and takes at most one
 * transition per call. Start, Play and transitions all go through Enter, which sets the state and
 * time before anything reads them. Event handlers run inside these calls and may change the state,
 * so the code copies what it still needs before calling out.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace banked::engine {
namespace {

// Clamping first keeps the result within a byte; 0.5 gives 127.5, which rounds to 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A Graphic wins when the object has both components. Null means neither is there, and a colour
// track then has no effect.
Color* ColorOf(GameObject& o) {
    if (auto* g = o.GetComponent<Graphic>()) return &g->color;
    if (auto* s = o.GetComponent<SpriteRenderer>()) return &s->color;
    return nullptr;
}

// Single-axis tracks read the whole vector and replace one part, so separate X and Y tracks on the
// same object add up to one position.
void ApplyTrack(GameObject& target, const AnimTrack& track, float time) {
    const float v = track.curve.Evaluate(time);
    Transform& t = target.GetTransform();
    Vec3 p = t.LocalPosition();
    Vec3 s = t.LocalScale();
    switch (track.property) {
        case AnimProperty::LocalPositionX:
            p.x = v;
            t.SetLocalPosition(p);
            break;
        case AnimProperty::LocalPositionY:
            p.y = v;
            t.SetLocalPosition(p);
            break;
        case AnimProperty::LocalPositionZ:
            p.z = v;
            t.SetLocalPosition(p);
            break;
        case AnimProperty::LocalScaleX:
            s.x = v;
            t.SetLocalScale(s);
            break;
        case AnimProperty::LocalScaleY:
            s.y = v;
            t.SetLocalScale(s);
            break;
        case AnimProperty::LocalScaleZ:
            s.z = v;
            t.SetLocalScale(s);
            break;
        case AnimProperty::LocalScale:
            t.SetLocalScale({v, v, v});
            break;
        case AnimProperty::LocalEulerY: {
            Vec3 e = t.LocalEulerAngles();
            e.y = v;
            t.SetLocalEulerAngles(e);
            break;
        }
        case AnimProperty::ColorR:
        case AnimProperty::ColorG:
        case AnimProperty::ColorB:
        case AnimProperty::ColorA:
            if (Color* c = ColorOf(target)) {
                // The order here must match ColorR to ColorA in AnimProperty, which must stay
                // consecutive: ColorB minus ColorR is 2 and picks the blue channel.
                uint8_t* ch[] = {&c->r, &c->g, &c->b, &c->a};
                *ch[static_cast<int>(track.property) - static_cast<int>(AnimProperty::ColorR)] = Channel(v);
            }
            break;
        case AnimProperty::Active:
            target.SetActive(v > 0.5f);
            break;
        case AnimProperty::SpriteFrame: {
            // With no frames the upper bound below would be -1, under the lower bound of 0, which
            // std::clamp does not allow.
            if (track.frames.empty()) break;
            // Holds a frame until the next whole number: with four frames, 2.9 shows frame 2, 4.0
            // and above show frame 3, and negative values show frame 0.
            const size_t i = static_cast<size_t>(
                std::clamp(static_cast<int>(std::floor(v)), 0, static_cast<int>(track.frames.size()) - 1));
            SpriteRef sprite = SpriteLibrary::Instance().Get(track.frames[i]);
            if (auto* image = target.GetComponent<Image>()) image->sprite = sprite;
            if (auto* renderer = target.GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
            break;
        }
    }
}

}  // namespace

// Adding a name again replaces its type and value.
void Animator::AddParameter(std::string name, ParamType type, float initial) {
    params_[std::move(name)] = {type, initial};
}

// Used by the setters, so a misspelt name is reported where it is set.
Animator::Param* Animator::FindParam(std::string_view name) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        LogWarning("anim",
                   "animator of " + GetGameObject().Name() + " has no parameter '" + std::string(name) + "'");
        return nullptr;
    }
    return &it->second;
}

// Stays quiet, unlike the other overload, because Check may ask for the same missing name on every
// Update.
const Animator::Param* Animator::FindParam(std::string_view name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name)) p->value = value;
}
// Stored as a float, so whole numbers are exact up to 16,777,216.
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = FindParam(name)) p->value = static_cast<float>(value);
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name)) p->value = value ? 1.0f : 0.0f;
}
// Stays set until a transition that tests it is taken or ResetTrigger clears it, so a trigger set
// too early waits.
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(name)) p->value = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name)) p->value = 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name);
    return p ? p->value : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(std::lround(GetFloat(name)));
}
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }

// The first state added becomes the default unless one was already named. Find returns the first
// match, so a second state with the same name is not reached by name.
void Animator::AddState(std::string name, AnimationClipRef clip, float stateSpeed) {
    if (defaultState_.empty()) defaultState_ = name;
    states_.push_back({std::move(name), std::move(clip), stateSpeed});
}

// The reference points into the vector and is good only until the next AddTransition, so add
// conditions to it straight away.
AnimTransition& Animator::AddTransition(std::string from, std::string to) {
    transitions_.push_back(AnimTransition{std::move(from), std::move(to), {}, false, 1.0f});
    return transitions_.back();
}

bool Animator::HasState(std::string_view name) const { return Find(name) != nullptr; }

const Animator::State* Animator::Find(std::string_view name) const {
    for (const State& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// Playing the current state restarts it. The time is a fraction of the clip: 0.5 in a two-second
// clip enters at 1.0 second.
void Animator::Play(std::string_view state, float normalizedTime) {
    const State* s = Find(state);
    if (!s) {
        LogWarning("anim",
                   "animator of " + GetGameObject().Name() + " has no state '" + std::string(state) + "'");
        return;
    }
    const float length = s->clip ? s->clip->length : 0.0f;
    Enter(s->name, std::clamp(normalizedTime, 0.0f, 1.0f) * length);
}

// A state without a clip, or with a zero-length one, counts as finished, so exit times up to 1
// pass at once.
float Animator::NormalizedTime() const {
    const State* s = Find(current_);
    if (!s || !s->clip || s->clip->length <= 0) return 1.0f;
    return time_ / s->clip->length;
}

void Animator::AddEventHandler(std::string name, std::function<void()> handler) {
    handlers_.emplace(std::move(name), std::move(handler));
}

// Does nothing once a state has been entered, so a Play made before the first frame is kept.
void Animator::Start() {
    if (!entered_ && !defaultState_.empty() && Find(defaultState_)) Enter(defaultState_, 0.0f);
}

// Only an event exactly at the entry time fires here; entering at 1.0 skips one at 0.4. A handler
// may call Play, so the current state can differ when this returns.
void Animator::Enter(const std::string& state, float time) {
    current_ = state;
    time_ = time;
    entered_ = true;
    Apply();
    FireEvents(time, time, true);
}

// Every condition must hold, and the exit time too if there is one. A missing parameter fails the
// transition, even for IfNot.
bool Animator::Check(const AnimTransition& t) const {
    if (!t.from.empty() && t.from != current_) return false;
    if (t.from.empty() && t.to == current_) return false;  // any-state does not re-enter itself
    if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
    if (!t.hasExitTime && t.conditions.empty()) return false;  // nothing would ever hold it back
    for (const AnimCondition& c : t.conditions) {
        const Param* p = FindParam(c.parameter);
        if (!p) return false;
        const float v = p->value;
        switch (c.mode) {
            case AnimCondition::Mode::If:
                if (v == 0) return false;
                break;
            case AnimCondition::Mode::IfNot:
                if (v != 0) return false;
                break;
            case AnimCondition::Mode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case AnimCondition::Mode::Less:
                if (!(v < c.threshold)) return false;
                break;
            case AnimCondition::Mode::Equals:
                // Exact comparison, suited to whole numbers and flags rather than computed
                // fractions.
                if (v != c.threshold) return false;
                break;
            case AnimCondition::Mode::NotEqual:
                if (v == c.threshold) return false;
                break;
        }
    }
    return true;
}

// Clears parameters of type Trigger only; a Bool used in the same transition keeps its value.
void Animator::ConsumeTriggers(const AnimTransition& t) {
    for (const AnimCondition& c : t.conditions) {
        auto it = params_.find(c.parameter);
        if (it != params_.end() && it->second.type == ParamType::Trigger) it->second.value = 0;
    }
}

// The start is normally left out so that an event on a frame boundary fires once: at 0.1 it fires
// in the step from 0 to 0.1, not in the one from 0.1 to 0.2. Entry and loop restarts include the
// start, or events at time 0 would be lost.
void Animator::FireEvents(float from, float to, bool inclusiveStart) {
    const State* s = Find(current_);
    if (!s || !s->clip) return;
    const auto clip = s->clip;  // a handler may change state; keep the clip alive
    for (const AnimEvent& e : clip->events) {
        const bool crossed =
            inclusiveStart ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
        if (!crossed) continue;
        onEvent.Invoke(e.name);
        auto range = handlers_.equal_range(e.name);
        // Calls run from a copy, so a handler added during one of them waits for the next event.
        std::vector<std::function<void()>> calls;
        for (auto it = range.first; it != range.second; ++it) calls.push_back(it->second);
        for (auto& call : calls) call();
    }
}

void Animator::Update(float dt) {
    if (!entered_) Start();
    const State* s = Find(current_);
    if (!s) return;
    const AnimationClipRef clip = s->clip;
    const float length = clip ? clip->length : 0.0f;
    const float before = time_;
    // Both speeds multiply: 0.1 seconds at speed 2 in a state of speed 1.5 moves 0.3 seconds.
    time_ += dt * speed * s->speed;
    if (clip && clip->loop && length > 0) {
        if (time_ >= length) {
            // The step is split at the loop point: in a one-second clip, 0.9 plus 0.2 fires events
            // after 0.9 up to 1.0, wraps to 0.1, then fires those from 0 to 0.1.
            FireEvents(before, length, false);
            time_ = std::fmod(time_, length);
            FireEvents(0, time_, true);
        } else {
            FireEvents(before, time_, false);
        }
    } else {
        // Holds at the end of the clip; later steps then cover an empty span and fire nothing
        // again.
        time_ = std::min(time_, length);
        FireEvents(before, time_, false);
    }
    // Written before any transition, so values the next clip has no track for stay as this clip
    // left them.
    Apply();
    // Transitions: the first that holds wins; any-state ones are checked first.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimTransition& t : transitions_) {
            if ((pass == 0) != t.from.empty()) continue;
            if (!Check(t) || !Find(t.to)) continue;
            // Copied because handlers run by Enter may add transitions and move the vector's
            // contents.
            const AnimTransition taken = t;
            // Done before Enter, so a trigger set again by an entry event is not wiped.
            ConsumeTriggers(taken);
            Enter(taken.to, 0.0f);
            return;
        }
    }
}

// Paths are looked up on each call, and a track whose child is not found is skipped.
void Animator::Apply() {
    const State* s = Find(current_);
    if (!s || !s->clip) return;
    for (const AnimTrack& track : s->clip->tracks) {
        GameObject* target = track.path.empty() ? &GetGameObject() : GetGameObject().FindChild(track.path);
        if (target) ApplyTrack(*target, track, time_);
    }
}

}  // namespace banked::engine
