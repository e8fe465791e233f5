#pragma once
// Simple keyframe animation. A clip (assets/**/*.anim, YAML) has tracks that set a child's
// position, euler angles, scale, colour or shown state over time, and named events. An
// animator plays states (clips) and switches between them by parameters and transitions.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.f;
    Vec4 value{0.f};
};

enum class AnimProperty { Position, Euler, Scale, Color, Active };

struct AnimTrack {
    std::string path;  ///< Child path from the animator's object; empty for itself.
    AnimProperty property = AnimProperty::Position;
    std::vector<Keyframe> keys;
};

class AnimationClip {
public:
    using IsAsset = void;
    static constexpr const char* KindName = "animation";

    std::string name;
    float length = 1.f;
    bool loop = true;
    std::vector<AnimTrack> tracks;
    std::vector<std::pair<float, std::string>> events;

    static std::shared_ptr<AnimationClip> FromData(const class Data& data, std::string name);
};

/// A switch from one state to another when a parameter condition holds.
struct AnimTransition {
    std::string from;  ///< "" or "*" for any state.
    std::string to;
    std::string parameter;
    std::string test = "true";  ///< ">", "<", "==", "!=", "true", "false", "trigger".
    float threshold = 0.f;
    bool atEnd = false;          ///< Only once the current clip has played through.
    static void Describe(Fields<AnimTransition>& fields);
};

struct AnimState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.f;
    static void Describe(Fields<AnimState>& fields);
};

class Animator final : public Component {
public:
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::string defaultState;
    float speed = 1.f;
    bool unscaledTime = false;
    Event<const std::string&> onEvent;

    static void Describe(Fields<Animator>& fields);

    void Play(std::string_view state, float normalizedTime = 0.f);
    const std::string& CurrentState() const { return m_state; }
    float NormalizedTime() const;
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

private:
    void OnStart() override;
    void OnFrame() override;
    void Sample();
    const AnimState* Find(std::string_view name) const;
    /// Fires the events passed between two times in the state; false when a listener switched
    /// the state meanwhile.
    bool FireEvents(const AnimationClip& clip, float before, float after, bool fresh);
    bool Passes(const AnimTransition& transition);
    void CheckTransitions(const AnimationClip& clip);

    std::string m_state;
    float m_time = 0.f;  ///< Seconds in the current state, not wrapped by loops.
    bool m_fresh = false;  ///< Just entered: an event at the entry time still fires.
    int m_plays = 0;
    std::map<std::string, float, std::less<>> m_parameters;
    std::map<std::string, bool, std::less<>> m_triggers;
};

}  // namespace engine
