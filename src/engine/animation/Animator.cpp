/*
 * Plays a controller's states layer by layer. Advance moves a layer's time, fires the events
 * crossed on the way, then tests transitions if no event interrupted the layer. Play, the
 * cross-fades and transitions all change state through Enter, which bumps the layer's generation
 * so that a running event scan can notice. Layers hold indices into one particular controller, so
 * _layersFor is compared with the current controller before those indices are used. Enabling and
 * disabling add the animator to and remove it from the world's animation system, which drives
 * Advance each frame.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The name getters return references, so their empty result needs a string that outlives the call.
const std::string NoState;
// More loops than this in one advance (a tiny clip and a long frame) only fire the last ones.
constexpr long long MaxLoopsPerAdvance = 1000;
// Slack when deciding whether an event sits exactly at the time a state was entered at.
constexpr double StartSlack = 1e-7;
} // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    ResetLayers();
}

void Animator::ResetLayers() {
    _layers.clear();
    _layersFor = _controller.get();
    if (!_controller) return;
    // Fresh layers start with includeStart set, so an event at time 0 of the default state fires
    // on the first advance.
    _layers.resize(static_cast<size_t>(_controller->LayerCount()));
    for (int i = 0; i < LayerCount(); ++i)
        _layers[static_cast<size_t>(i)].state = _controller->DefaultState(i);
}

bool Animator::EnsureLayers(const char* operation) {
    if (!_controller) {
        Log::Error(Describe(), ": ", operation, " without a controller");
        return false;
    }
    // The registered "controller" field is bound to _controller itself, not to SetController, so
    // the layers may still belong to a previous controller here.
    if (_layersFor != _controller.get()) ResetLayers();
    return true;
}

std::string Animator::Describe() const {
    return "Animator on '" + GetTransform().Path() + "'";
}

const Animator::Layer* Animator::LayerAt(int layer) const {
    // Const readers cannot rebuild stale layers, so they report no layer until a non-const call
    // has done it.
    if (!_controller || _layersFor != _controller.get()) return nullptr;
    return layer >= 0 && layer < LayerCount() ? &_layers[static_cast<size_t>(layer)] : nullptr;
}

const AnimatorState* Animator::StateOf(int layer) const {
    const Layer* l = LayerAt(layer);
    return l && l->state >= 0 ? &_controller->states[static_cast<size_t>(l->state)] : nullptr;
}

int Animator::Resolve(const std::string& state, int& layer, const char* operation) {
    if (layer >= LayerCount()) {
        Log::Error(Describe(), ": ", operation, "('", state, "'): controller '", _controller->name,
                   "' has no layer ", layer);
        return -1;
    }
    int index = _controller->FindState(state, layer);
    if (index < 0) {
        Log::Error(Describe(), ": ", operation, ": controller '", _controller->name, "' has no state '",
                   state, "'", layer >= 0 ? " in layer " + std::to_string(layer) : std::string());
        return -1;
    }
    // Replaces a negative "any layer" with the layer the state was found in, since the callers go
    // on to index _layers with it.
    layer = _controller->states[static_cast<size_t>(index)].layer;
    return index;
}

void Animator::Enter(int layer, int state, double normalizedTime, float fadeSeconds, float fadeStart) {
    Layer& l = _layers[static_cast<size_t>(layer)];
    // A fade needs a positive duration, a state to leave and a start before its end; otherwise
    // this is a cut that also clears any fade in progress. A 0.5 s fade started at 0.2 begins with
    // 0.1 s elapsed. Only one outgoing state is kept: entering C while A fades into B fades from
    // B, and A drops out at once.
    if (fadeSeconds > 0.0f && l.state >= 0 && fadeStart < 1.0f) {
        l.fadeFrom = l.state;
        l.fadeFromTime = l.time;
        l.fadeDuration = fadeSeconds;
        l.fadeElapsed = std::max(0.0f, fadeStart) * fadeSeconds;
    } else {
        l.fadeFrom = -1;
        l.fadeDuration = l.fadeElapsed = 0.0f;
    }
    l.state = state;
    l.time = normalizedTime;
    // Lets an event placed exactly at the entry time fire on the next advance, which would
    // otherwise count it as already passed.
    l.includeStart = true;
    ++l.generation;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!EnsureLayers("Play")) return;
    int index = Resolve(state, layer, "Play");
    if (index >= 0) Enter(layer, index, normalizedTime, 0.0f, 0.0f);
}

void Animator::CrossFade(const std::string& state, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset, float normalizedTransitionTime) {
    if (!EnsureLayers("CrossFade")) return;
    int index = Resolve(state, layer, "CrossFade");
    if (index < 0) return;
    // The duration is a fraction of the state being left, as authored transitions are.
    const AnimatorState* from = StateOf(layer);
    // A fraction of 0.25 when leaving a 2 s state gives a 0.5 s fade. With no state to leave, the
    // target's length is used, but Enter then cuts anyway.
    float length = (from ? from : &_controller->states[static_cast<size_t>(index)])->length;
    Enter(layer, index, normalizedTimeOffset, normalizedTransitionDuration * length,
          normalizedTransitionTime);
}

void Animator::CrossFadeInFixedTime(const std::string& state, float transitionSeconds, int layer,
                                    float fixedTimeOffset, float normalizedTransitionTime) {
    if (!EnsureLayers("CrossFadeInFixedTime")) return;
    int index = Resolve(state, layer, "CrossFadeInFixedTime");
    if (index < 0) return;
    float length = _controller->states[static_cast<size_t>(index)].length;
    // The offset is turned from seconds into normalised time: 0.5 s into a 2 s state enters at
    // 0.25. The fade is already in seconds and passes through unchanged.
    Enter(layer, index, fixedTimeOffset / length, transitionSeconds, normalizedTransitionTime);
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    const AnimatorState* s = StateOf(layer);
    return s ? s->name : NoState;
}

bool Animator::IsInState(const std::string& state, int layer) const {
    if (layer >= 0) return GetCurrentStateName(layer) == state;
    for (int i = 0; i < LayerCount(); ++i)
        if (GetCurrentStateName(i) == state) return true;
    return false;
}

bool Animator::HasState(const std::string& state, int layer) const {
    // Asks the controller rather than the layers, so the answer does not depend on the layers
    // having been built.
    return _controller && _controller->FindState(state, layer) >= 0;
}

float Animator::GetNormalizedTime(int layer) const {
    const Layer* l = LayerAt(layer);
    return l ? static_cast<float>(l->time) : 0.0f;
}

float Animator::GetCurrentStateLength(int layer) const {
    const AnimatorState* s = StateOf(layer);
    return s ? s->length : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
    const Layer* l = LayerAt(layer);
    return l && l->fadeFrom >= 0;
}

float Animator::GetTransitionWeight(int layer) const {
    const Layer* l = LayerAt(layer);
    // Outside a fade the current state has full weight, and this also keeps a zero duration out of
    // the division.
    if (!l || l->fadeFrom < 0 || l->fadeDuration <= 0.0f) return 1.0f;
    return Mathf::Clamp01(l->fadeElapsed / l->fadeDuration);
}

const std::string& Animator::GetPreviousStateName(int layer) const {
    const Layer* l = LayerAt(layer);
    return l && l->fadeFrom >= 0 ? _controller->states[static_cast<size_t>(l->fadeFrom)].name : NoState;
}

const PoseTable* Animator::GetCurrentPose(int layer) const {
    const AnimatorState* s = StateOf(layer);
    return s ? &s->pose : nullptr;
}

bool Animator::SampleBoneRotation(const std::string& bone, Quat& rotation, int layer) const {
    const Layer* l = LayerAt(layer);
    const AnimatorState* current = StateOf(layer);
    if (!l || !current) return false;
    Quat now, before;
    bool hasNow = current->pose.Sample(bone, l->time, current->loop, now);
    bool hasBefore = false;
    if (l->fadeFrom >= 0) {
        const AnimatorState& from = _controller->states[static_cast<size_t>(l->fadeFrom)];
        hasBefore = from.pose.Sample(bone, l->fadeFromTime, from.loop, before);
    }
    // Only a bone found in both states is blended. One found in a single state takes that rotation
    // at full weight, and with neither the output is left untouched.
    if (hasNow && hasBefore)
        rotation = Quat::Slerp(before, now, GetTransitionWeight(layer));
    else if (hasNow || hasBefore)
        rotation = hasNow ? now : before;
    return hasNow || hasBefore;
}

void Animator::Advance(float deltaSeconds) {
    if (!_controller) return;
    if (_layersFor != _controller.get()) ResetLayers();
    // An event may swap the controller; keep this one alive until the advance is over.
    std::shared_ptr<const AnimatorController> keep = _controller;
    for (int i = 0; i < LayerCount(); ++i) {
        bool untouched = AdvanceLayer(i, deltaSeconds);
        // Tested after each layer, because an event may have destroyed the animator or swapped the
        // controller, and the remaining layers would then no longer match this pass.
        if (IsDestroying() || _controller != keep) return;
        // A layer that an event switched or stopped takes no transition in this advance, so the
        // event's choice of state stands.
        if (untouched) RunTransitions(i);
    }
}

bool Animator::AdvanceLayer(int layer, double deltaSeconds) {
    const AnimatorState* state = StateOf(layer);
    if (!state) return true;
    Layer& l = _layers[static_cast<size_t>(layer)];
    if (l.fadeFrom >= 0) {
        const AnimatorState& from = _controller->states[static_cast<size_t>(l.fadeFrom)];
        // The outgoing state keeps moving at its own speed and length so its pose stays live, but
        // it is not scanned for events.
        l.fadeFromTime += deltaSeconds * speed * from.speed / from.length;
        // The fade follows the size of the animator's speed, not its sign or the state's speed: at
        // speed -2 a 0.5 s fade takes 0.25 s, and at speed 0 it holds.
        l.fadeElapsed += static_cast<float>(deltaSeconds * std::fabs(speed));
        if (l.fadeElapsed >= l.fadeDuration) {
            l.fadeFrom = -1;
            l.fadeElapsed = l.fadeDuration = 0.0f;
        }
    }
    double from = l.time;
    // For example, 0.1 s at animator speed 2 and state speed 1 moves a 0.5 s state on by 0.4. The
    // result is not wrapped.
    double to = from + deltaSeconds * speed * state->speed / state->length;
    bool includeStart = l.includeStart;
    // Cleared before any event fires, because a receiver that plays a state sets it again through
    // Enter and that must survive.
    l.includeStart = false;
    // Played backwards, time moves but events wait for forward play.
    if (to > from || includeStart) {
        // When time stands still or runs backwards on the first advance after entry, the range
        // shrinks to the start itself, so only events placed there can fire.
        if (!FireEvents(layer, from, std::max(from, to), includeStart)) return false;
    }
    // FireEvents leaves the layer's time at the last event it fired, so the end time is stored
    // once the scan has finished.
    _layers[static_cast<size_t>(layer)].time = to;
    return true;
}

bool Animator::FireEvents(int layer, double from, double to, bool includeFrom) {
    const AnimatorState& state =
        _controller->states[static_cast<size_t>(_layers[static_cast<size_t>(layer)].state)];
    if (state.events.empty()) return true;
    const uint64_t generation = _layers[static_cast<size_t>(layer)].generation;
    const bool wasActive = IsActiveAndEnabled();
    // Each loop repeats the events one unit later. With an event at 0.5 s in a looping 2 s state,
    // going from 0.9 to 2.3 scans loops 0 to 2 and fires at 1.25 and 2.25, as 0.25 is already
    // past. A state that does not loop scans only loop 0, so its events do not repeat while it
    // holds past 1.
    long long firstLoop = state.loop ? static_cast<long long>(std::floor(from)) : 0;
    long long lastLoop = state.loop ? static_cast<long long>(std::floor(to)) : 0;
    if (lastLoop - firstLoop > MaxLoopsPerAdvance) firstLoop = lastLoop - MaxLoopsPerAdvance;
    for (long long loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& event : state.events) {
            double at = static_cast<double>(loop) + static_cast<double>(event.time) / state.length;
            if (at > to) break; // events are in time order
            // The start is normally excluded because the previous advance ended there and has
            // already fired its events.
            bool crossed = at > from || (includeFrom && at >= from - StartSlack);
            if (!crossed) continue;
            // A receiver reading the animator sees the time the event sits at.
            _layers[static_cast<size_t>(layer)].time = std::max(from, at);
            Fire(state, event);
            // The size is tested first, because a receiver may have set a controller with fewer
            // layers.
            bool switched = _layers.size() <= static_cast<size_t>(layer) ||
                            _layers[static_cast<size_t>(layer)].generation != generation;
            // Becoming inactive ends the scan only if the animator was active at its start, so a
            // direct Advance on an inactive one still fires its events.
            if (IsDestroying() || switched || (wasActive && !IsActiveAndEnabled())) return false;
        }
    }
    return true;
}

const Animator::Receivers& Animator::ReceiversOf(const AnimationEvent& event) {
    // Entries are keyed by event address, which identifies an event only within one controller, so
    // a new controller empties the cache.
    if (_receiversFor != _controller.get()) {
        _receivers.clear();
        _receiversFor = _controller.get();
    }
    FoundReceivers& found = _receivers[&event];
    const uint64_t components = Owner().ComponentsVersion();
    const uint64_t registry = Registry::Instance().Revision();
    if (found.receivers && found.componentsVersion == components && found.registryRevision == registry)
        return found.receivers;
    auto list = std::make_shared<std::vector<Receiver>>();
    for (auto& c : Owner().Components()) {
        const TypeInfo* type = c->Type();
        if (!type) continue;
        if (!event.component.empty() && !type->IsA(event.component)) continue;
        void* self = type->fromComponent(c.get());
        if (const MethodInfo* m = type->FindMethod(event.method, self)) list->push_back({c.get(), m, self});
    }
    // An empty list is stored too, so an event without receivers is not searched for again until
    // one of the versions changes.
    found = {components, registry, std::move(list)};
    return found.receivers;
}

bool Animator::Fire(const AnimatorState& state, const AnimationEvent& event) {
    // Held for the whole call: a receiver may add or remove components, which finds them again.
    const Receivers receivers = ReceiversOf(event);
    // The receivers as the event finds them; one that an earlier receiver destroys is skipped.
    std::vector<const Receiver*> called;
    // These pointers lead into the list that `receivers` holds, so they stay valid even if a call
    // replaces the cache entry.
    for (const Receiver& r : *receivers)
        if (const Component* c = r.component.Get(); c && !c->IsDestroying()) called.push_back(&r);
    if (called.empty()) {
        Log::Error(Describe(), ": event '", event.method, "' of state '", state.name, "' in ",
                   _controller->Source().empty() ? _controller->name : _controller->Source(),
                   " has no receiver on the object",
                   event.component.empty() ? std::string() : " of type " + event.component);
        return false;
    }
    for (const Receiver* r : called)
        if (Component* c = r->component.Get())
            GuardedCall(*c, event.method.c_str(), [&] { r->method->call(r->self, event.argument); });
    return true;
}

void Animator::RunTransitions(int layer) {
    const AnimatorState* state = StateOf(layer);
    if (!state) return;
    const Layer& l = _layers[static_cast<size_t>(layer)];
    const auto& routes = _controller->Routes();
    // Routes and transitions share an index, and the first one that passes every test wins, so
    // their order sets the priority.
    for (size_t i = 0; i < routes.size(); ++i) {
        const AnimatorTransition& t = _controller->transitions[i];
        const int to = routes[i].to;
        if (to < 0 || _controller->states[static_cast<size_t>(to)].layer != layer) continue;
        // A negative source matches any state except the target itself, which would otherwise be
        // re-entered on every advance.
        if (routes[i].from < 0 ? to == l.state : routes[i].from != _controller->NameOf(l.state)) continue;
        // A negative exit time means no waiting. Because time is unwrapped, an exit time of 0.75
        // still counts as reached at 1.2, in the second loop.
        if (t.exitTime >= 0.0f && l.time < t.exitTime) continue;
        // Comes after the other tests, so the trigger is asked for only when the transition is
        // otherwise ready to be taken.
        if (!t.trigger.empty() && !_parameters.ConsumeTrigger(t.trigger)) continue;
        Enter(layer, to, 0.0, t.duration, 0.0f);
        return; // one transition per layer and frame
    }
}

void Animator::OnCreate() {
    // Builds the layers for a controller that arrived through its field, so state queries can
    // answer before the first advance.
    if (_layersFor != _controller.get()) ResetLayers();
}

void Animator::OnEnable() {
    // Without an animation system in the world the animator is simply not listed, and moves only
    // when Advance is called directly.
    if (auto* system = GetWorld().FindSystem<AnimationSystem>()) system->Add(*this);
}

void Animator::OnDisable() {
    if (auto* system = GetWorld().FindSystem<AnimationSystem>()) system->Remove(*this);
}

void Animator::Register(Registry& r) {
    ENGINE_ENUM(r, AnimatorUpdateMode, Normal, UnscaledTime);
    // Registering the two trigger methods lets them be found by name, so an animation event can
    // set or reset a trigger on its own animator.
    ENGINE_COMPONENT(r, Animator)
        .Field("controller", &Animator::_controller)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
}

} // namespace engine
