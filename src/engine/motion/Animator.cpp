/*
 * Plays clips as a state machine and writes their values into the scene. OnFrame advances the time
 * of the current state, samples the tracks, fires the events passed and then tests the
 * transitions; Play switches state and samples at once. m_time is never wrapped, because event
 * counting and end-of-clip tests need the whole time played. m_plays counts the switches, so code
 * that calls listeners can tell that one of them called Play.
 */
#include "engine/motion/Animator.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The tests Passes understands; a new one has to be added in both places.
constexpr const char* KnownTests[] = {">", "<", "==", "!=", "true", "false", "trigger"};

// Holds the first value before the first key and the last value after the last. Needs at least one
// key, in time order.
Vec4 ValueAt(const AnimTrack& track, float time) {
    const auto& keys = track.keys;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The checks above ensure that it exists and has a key
    // before it; among keys of equal time, previous is the last one.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    auto previous = next - 1;
    // Shown or hidden does not blend: it holds the last key passed.
    if (track.property == AnimProperty::Active) return previous->value;
    const float span = next->time - previous->time;
    const float t = span > 0.f ? (time - previous->time) / span : 1.f;
    // Each number is blended on its own: 10 at 0 s and 20 at 1 s give 12.5 at 0.25 s. Euler angles
    // therefore go from 350 to 10 down through 180, not the short way round.
    return previous->value + (next->value - previous->value) * t;
}

// Colours only the first kind of component found, in this order; an object with none of them is
// left alone.
void SetColour(SceneObject& object, Vec4 value) {
    const Color colour{value.r, value.g, value.b, value.a};
    if (auto* graphic = object.GetComponent<Graphic>()) {
        graphic->SetColor(colour);
    } else if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
        sprite->color = colour;
    } else if (auto* mesh = object.GetComponent<MeshRenderer>()) {
        mesh->OwnMaterial().color = colour;
    }
}

void Write(SceneObject& object, AnimProperty property, Vec4 value) {
    switch (property) {
        case AnimProperty::Position:
            object.SetLocalPosition(Vec3(value));
            break;
        case AnimProperty::Euler:
            object.SetLocalEuler(Vec3(value));
            break;
        case AnimProperty::Scale:
            object.SetLocalScale(Vec3(value));
            break;
        case AnimProperty::Color:
            SetColour(object, value);
            break;
        case AnimProperty::Active: {
            const bool shown = value.x > 0.5f;
            // SetActive is called only on a change, since this runs on every sample.
            if (object.ActiveSelf() != shown) object.SetActive(shown);
            break;
        }
    }
}

/// Times an event at `at` has come up in the first `elapsed` seconds of a looping clip,
/// counting the one exactly at `elapsed` when `inclusive`.
int Occurrences(float at, float length, float elapsed, bool inclusive) {
    if (elapsed < at || (!inclusive && elapsed == at)) return 0;
    // For an event at 0.25 in a clip of length 1, 2.25 seconds give 2 cycles: inclusive counts 3
    // (0.25, 1.25, 2.25), exclusive leaves out the last and counts 2.
    const float cycles = (elapsed - at) / length;
    if (inclusive) return static_cast<int>(std::floor(cycles)) + 1;
    return static_cast<int>(std::ceil(cycles));
}

}  // namespace

void AnimTransition::Describe(Fields<AnimTransition>& fields) {
    fields.Add("from", &AnimTransition::from)
        .Add("to", &AnimTransition::to)
        .Add("parameter", &AnimTransition::parameter)
        .Add("test", &AnimTransition::test)
        .Add("threshold", &AnimTransition::threshold)
        .Add("atEnd", &AnimTransition::atEnd);
}

void AnimState::Describe(Fields<AnimState>& fields) {
    fields.Add("name", &AnimState::name)
        .Add("clip", &AnimState::clip)
        .Add("speed", &AnimState::speed);
}

void Animator::Describe(Fields<Animator>& fields) {
    fields.Add("states", &Animator::states)
        .Add("transitions", &Animator::transitions)
        .Add("defaultState", &Animator::defaultState)
        .Add("speed", &Animator::speed)
        .Add("unscaledTime", &Animator::unscaledTime);
}

// Returns the first match, or null. The pointer leads into states and lasts only while that list
// is unchanged.
const AnimState* Animator::Find(std::string_view name) const {
    for (const auto& state : states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

// An unknown name is logged and leaves the current state running. Playing the current state again
// restarts it.
void Animator::Play(std::string_view state, float normalizedTime) {
    const AnimState* found = Find(state);
    if (!found) {
        Log::Error(Object().Path() + ": the animator has no state \"" + std::string(state) + "\"");
        return;
    }
    m_state = found->name;
    m_time = found->clip ? normalizedTime * found->clip->length : 0.f;
    // Lets the next OnFrame fire an event lying exactly at the starting time, which would
    // otherwise count as already passed.
    m_fresh = true;
    ++m_plays;
    // Shows the new pose now, without waiting for the next OnFrame.
    Sample();
}

// Goes on past 1: a looping clip halfway through its third run gives 2.5. A state without a clip
// gives 0.
float Animator::NormalizedTime() const {
    const AnimState* state = Find(m_state);
    if (!state || !state->clip) return 0.f;
    return m_time / state->clip->length;
}

// Floats, integers and bools share one map of floats, so a name set as one kind can be read as
// another. Triggers have a map of their own.
void Animator::SetFloat(std::string_view name, float value) {
    m_parameters[std::string(name)] = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    m_parameters[std::string(name)] = static_cast<float>(value);
}
void Animator::SetBool(std::string_view name, bool value) {
    m_parameters[std::string(name)] = value ? 1.f : 0.f;
}
void Animator::SetTrigger(std::string_view name) {
    m_triggers[std::string(name)] = true;
}
void Animator::ResetTrigger(std::string_view name) {
    m_triggers[std::string(name)] = false;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = m_parameters.find(name);
    return it == m_parameters.end() ? 0.f : it->second;
}
int Animator::GetInteger(std::string_view name) const {
    // Rounds to the nearest whole number, so 2.6 reads as 3; an unset parameter reads as 0.
    return static_cast<int>(std::lround(GetFloat(name)));
}
bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.f;
}

// Mistakes in the transitions are only logged: an unknown test never passes, and Play refuses an
// unknown state. A state already chosen through Play is kept in place of the default.
void Animator::OnStart() {
    for (const auto& transition : transitions) {
        if (std::find(std::begin(KnownTests), std::end(KnownTests), transition.test) ==
            std::end(KnownTests)) {
            Log::Error(Object().Path() + ": animator transition test \"" + transition.test +
                       "\" is unknown");
        }
        if (!Find(transition.to)) {
            Log::Error(Object().Path() + ": animator transition goes to unknown state \"" +
                       transition.to + "\"");
        }
    }
    if (!m_state.empty() || states.empty()) return;
    Play(defaultState.empty() ? states.front().name : defaultState);
}

void Animator::OnFrame() {
    const AnimState* state = Find(m_state);
    if (!state || !state->clip) return;
    const AnimationClip& clip = *state->clip;
    const float dt =
        (unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed * state->speed;
    const float before = m_time;
    // A negative speed makes the clip stand still; it does not run backwards.
    m_time += std::max(0.f, dt);
    const bool fresh = m_fresh;
    m_fresh = false;
    // Sampled before the events, so that listeners see the pose of this frame.
    Sample();
    if (!FireEvents(clip, before, m_time, fresh)) return;  // a listener switched the state
    CheckTransitions(clip);
}

// Returns false as soon as a listener has called Play, because the remaining events belong to the
// clip that was left.
bool Animator::FireEvents(const AnimationClip& clip, float before, float after, bool fresh) {
    const int plays = m_plays;
    for (const auto& [at, name] : clip.events) {
        int count = 0;
        if (clip.loop) {
            // Counts the events after `before` and up to `after`; a fresh start includes `before`
            // itself. With length 1, an event at 0.25 and a step from 0.9 to 1.3, that is 2 - 1 =
            // 1. A step longer than the clip can fire an event several times.
            count = Occurrences(at, clip.length, after, true) -
                    Occurrences(at, clip.length, before, !fresh);
        } else {
            // Without looping an event fires once per play, and one placed beyond the clip's
            // length never does.
            const bool passed = fresh ? before <= at : before < at;
            count = passed && at <= std::min(after, clip.length) ? 1 : 0;
        }
        for (int i = 0; i < count; ++i) {
            onEvent.Invoke(name);
            // Compares the count, not the state's name, so restarting the same state is noticed
            // too.
            if (m_plays != plays) return false;
        }
    }
    return true;
}

// Not a pure test: a set trigger is cleared by asking. Call it only when nothing else can still
// stop the switch.
bool Animator::Passes(const AnimTransition& transition) {
    const std::string& parameter = transition.parameter;
    const std::string& test = transition.test;
    if (test == "trigger") {
        auto it = m_triggers.find(parameter);
        if (it == m_triggers.end() || !it->second) return false;
        it->second = false;  // a trigger is used up by the switch it causes
        return true;
    }
    // With no parameter "true" always passes, which together with atEnd gives a plain "go on when
    // finished".
    if (test == "true") return parameter.empty() || GetBool(parameter);
    if (test == "false") return !GetBool(parameter);
    const float value = GetFloat(parameter);
    if (test == ">") return value > transition.threshold;
    if (test == "<") return value < transition.threshold;
    if (test == "==") return value == transition.threshold;
    if (test == "!=") return value != transition.threshold;
    return false;
}

void Animator::CheckTransitions(const AnimationClip& clip) {
    // Since m_time is not wrapped, this stays true for a looping clip from the end of its first
    // run.
    const bool playedThrough = m_time >= clip.length;
    // The first transition that passes wins, so their order is their priority, and at most one is
    // taken per call.
    for (const auto& transition : transitions) {
        const bool anyState = transition.from.empty() || transition.from == "*";
        if (!anyState && transition.from != m_state) continue;
        // A condition that stays true would restart the current state every frame. A trigger is
        // spent by the switch, so it may restart it.
        if (anyState && transition.to == m_state && transition.test != "trigger") continue;
        if (transition.atEnd && !playedThrough) continue;
        // Tested last, so that a trigger is not spent while the state or the clip's end still
        // rules the switch out.
        if (!Passes(transition)) continue;
        Play(transition.to);
        return;
    }
}

void Animator::Sample() {
    const AnimState* state = Find(m_state);
    if (!state || !state->clip) return;
    const AnimationClip& clip = *state->clip;
    // A clip that does not loop holds its end pose once its time is up.
    const float time =
        clip.loop ? math::Repeat(m_time, clip.length) : std::min(m_time, clip.length);
    for (const auto& track : clip.tracks) {
        // An empty path means the animator's own object. Paths are looked up on every sample, and
        // a track whose target is not found is skipped without a message.
        SceneObject* target = track.path.empty() ? &Object() : Object().Find(track.path);
        if (!target) continue;
        Write(*target, track.property, ValueAt(track, time));
    }
}

}  // namespace engine
