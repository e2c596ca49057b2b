#pragma once
// Animator: boolean parameters pick which of a list of states is current, and the current
// state's clip plays. The current state is the first whose conditions all hold; it is chosen at
// Start and again whenever a parameter changes. Entering a different state restarts its clip
// from time 0 (staying in the same state does not). Clips advance in Update with scaled time
// (standing still at time scale 0) or, with updateMode 1, real time. A looping clip wraps; a
// non-looping one applies its last keys once when it ends and then leaves the properties alone.
// Track targets are looked up when their state is entered. Activating the object again restarts
// the current state's clip from time 0 (an explosion shown anew plays anew). No blending, no
// transitions with durations, no events.
//
// Scene JSON: {"type": "Animator", "updateMode": 0, "parameters": {"dark": false},
//              "states": [{"name": "Dark", "when": {"dark": true}, "clip": {...}},
//                         {"name": "Light", "when": {"dark": false}, "clip": {...}}]}

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Animator : public Component {
public:
    enum UpdateMode { Normal = 0, UnscaledTime = 1 };

    AnimatorParameters parameters;      // declared switches with their starting values
    std::vector<AnimatorState> states;  // in priority order: the first that holds is current
    int updateMode = Normal;            // an UpdateMode

    // Sets a declared parameter and re-picks the state; logs and does nothing when undeclared.
    void SetBool(std::string_view name, bool value);
    // A parameter's value; false (and a log line) when undeclared.
    bool GetBool(std::string_view name) const;
    // Sets a declared parameter to true until a state that needs it true is entered.
    void SetTrigger(std::string_view name);
    // Clears a trigger that has not been used yet.
    void ResetTrigger(std::string_view name);
    // Makes the named state current and plays its clip from the start, whatever the parameters
    // say (until one changes). Returns false, with a log line, when there is no such state.
    bool Play(std::string_view stateName);

    // Name of the current state; "" when none.
    std::string currentState() const;
    // Time in the current clip over its duration: wraps past 1 for loops, stops at 1 otherwise.
    float normalizedTime() const;
    // There is a current state and its clip has not ended (loops never end).
    bool isPlaying() const;

    // Reports conditions on undeclared parameters and an unknown update mode.
    void Awake() override;
    // Picks the first state unless Play chose one already.
    void Start() override;
    // After a deactivation: the current state's clip starts again from time 0.
    void OnEnable() override;
    // Advances the current clip and applies it.
    void Update() override;

private:
    int Pick() const;
    void Repick();
    void Enter(int index);
    void Apply();
    void ApplyTrack(size_t track, float value);
    float Duration(const AnimationClip& clip) const;

    int _current = -1;
    float _time = 0;
    bool _ended = false;
    bool _started = false;
    std::set<std::string, std::less<>> _triggers;
    std::vector<Ref<GameObject>> _targets;              // per track of the current clip
    std::set<std::pair<int, size_t>> _reportedTargets;  // (state, track) already logged missing
};

}  // namespace engine
