#pragma once
// Plays an authored controller: each layer has a current state and an unwrapped normalised time
// (0 at the clip's start, 1 at its end, growing past 1 as it loops or holds). Time advances in the
// animation phase of the frame by the delta times the animator's and the state's speed. Events fire
// when the normalised time crosses them, once per loop, in time order. There is no skeleton: poses
// are data for the renderer, timing is exact.

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Registry;
struct MethodInfo;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    float speed = 1.0f; // multiplies every state's speed; 0 holds the pose
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
    // Every layer goes back to its default state at time 0.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Switches to the state at once from `normalizedTime`; events before that time are skipped.
    // A layer below 0 finds the state in any layer. Playing the current state restarts it.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);
    // The target becomes the current state at once; the previous one fades out over
    // `normalizedTransitionDuration` of its own length. `normalizedTransitionTime` starts the fade
    // part-way.
    void CrossFade(const std::string& state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);
    void CrossFadeInFixedTime(const std::string& state, float transitionSeconds, int layer = -1,
                              float fixedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);

    // Empty when the layer has no state.
    const std::string& GetCurrentStateName(int layer = 0) const;
    // A layer below 0: the layer that holds a state of that name.
    bool IsInState(const std::string& state, int layer = -1) const;
    bool HasState(const std::string& state, int layer = -1) const;
    float GetNormalizedTime(int layer = 0) const;
    // Length in seconds of the layer's current state (0 without one).
    float GetCurrentStateLength(int layer = 0) const;
    int LayerCount() const { return static_cast<int>(_layers.size()); }

    bool IsInTransition(int layer = 0) const;
    // Weight of the current state: from 0 at a cross-fade's start to 1 when it is done.
    float GetTransitionWeight(int layer = 0) const;
    // The state being faded out; empty outside a cross-fade.
    const std::string& GetPreviousStateName(int layer = 0) const;

    // The pose table of the layer's current state (null without a state).
    const PoseTable* GetCurrentPose(int layer = 0) const;
    // The bone's suggested rotation now, blended across a cross-fade; false when no state of the
    // layer has the bone.
    bool SampleBoneRotation(const std::string& bone, Quat& rotation, int layer = 0) const;

    AnimatorParameters& Parameters() { return _parameters; }
    void SetTrigger(const std::string& name) { _parameters.SetTrigger(name); }
    void ResetTrigger(const std::string& name) { _parameters.ResetTrigger(name); }
    void SetBool(const std::string& name, bool value) { _parameters.SetBool(name, value); }
    bool GetBool(const std::string& name) const { return _parameters.GetBool(name); }
    void SetFloat(const std::string& name, float value) { _parameters.SetFloat(name, value); }
    float GetFloat(const std::string& name) const { return _parameters.GetFloat(name); }
    void SetInteger(const std::string& name, int value) { _parameters.SetInteger(name, value); }
    int GetInteger(const std::string& name) const { return _parameters.GetInteger(name); }

    // Moves every layer on by `deltaSeconds` (before speeds), firing events and transitions. The
    // animation system calls it each frame for enabled animators; tests and tools may call it too.
    void Advance(float deltaSeconds);

    static void Register(Registry& registry);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    static constexpr uint32_t NotListed = UINT32_MAX;

    struct Layer {
        int state = -1;
        double time = 0.0; // normalised, unwrapped
        // The next advance fires events at exactly the start time too.
        bool includeStart = true;
        int fadeFrom = -1;
        double fadeFromTime = 0.0;
        float fadeElapsed = 0.0f; // seconds
        float fadeDuration = 0.0f;
        // Bumped whenever the layer's state is set, so an event that plays a state ends the scan.
        uint64_t generation = 0;
    };

    void ResetLayers();
    bool EnsureLayers(const char* operation);
    const AnimatorState* StateOf(int layer) const;
    const Layer* LayerAt(int layer) const;
    // Resolves a state and a layer for Play and CrossFade; logs and returns -1 when unknown.
    int Resolve(const std::string& state, int& layer, const char* operation);
    void Enter(int layer, int state, double normalizedTime, float fadeSeconds, float fadeStart);
    // False when the animator is gone or its layer was switched by an event.
    bool AdvanceLayer(int layer, double deltaSeconds);
    bool FireEvents(int layer, double from, double to, bool includeFrom);
    bool Fire(const AnimatorState& state, const AnimationEvent& event);
    struct Receiver {
        Ref<Component> component;
        const MethodInfo* method = nullptr;
        void* self = nullptr;
    };
    using Receivers = std::shared_ptr<const std::vector<Receiver>>;
    // The components of this object with the event's method, found by name once; found again when
    // the object's components, the registry or the controller change.
    const Receivers& ReceiversOf(const AnimationEvent& event);
    void RunTransitions(int layer);
    std::string Describe() const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Layer> _layers;
    const AnimatorController* _layersFor = nullptr;
    AnimatorParameters _parameters;
    struct FoundReceivers {
        uint64_t componentsVersion = 0;
        uint64_t registryRevision = 0;
        Receivers receivers;
    };
    std::unordered_map<const AnimationEvent*, FoundReceivers> _receivers;
    const AnimatorController* _receiversFor = nullptr;
    uint32_t _listedAt = NotListed; // in the animation system's list
};

} // namespace engine
