/*
 * Owns the scene objects and systems of one world and drives them frame by frame. Tick advances
 * the time, runs starts, physics steps, frame hooks, sequences and systems in a fixed order, and
 * ends with queued destroys and a pending scene load. CreateAndEnable puts a component into
 * _startable for its OnStart and into _added for the hook lists, and later passes pick it up from
 * there. Hooks may destroy objects or change the tree, so code that calls them holds Refs or finds
 * its place again before it goes on.
 */
#include "engine/core/World.h"

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/EngineSetup.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateInstantiator.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {
World* g_current = nullptr;
constexpr int MaxPhysicsStepsPerFrame = 25;
enum FrameHook { HookPhysics, HookFrame, HookLateFrame };
} // namespace

// A queued destroy. Slot and generation tell whether the object still exists, so `object` may only
// be followed after ObjectTable has confirmed them; it can be freed in another way while it waits
// here.
struct World::PendingDestroy {
    uint32_t slot = 0;
    uint32_t generation = 0;
    Object* object = nullptr;
    double due = 0.0;
    bool delayed = false;
};

World::World(std::shared_ptr<Clock> clock)
    : _clock(clock ? std::move(clock) : std::make_shared<SteadyClock>()) {
    _previous = g_current;
    g_current = this;
    MainThread::MarkCurrent();
    double now = _clock->Now();
    // All three start equal, so the first frame's delta counts from construction.
    _time.startReal = _time.lastReal = _time.nowReal = now;
    RegisterEngineTypes();
    InstallEngineSystems(*this);
}

World::~World() {
    // Sequences end first: OnDisable of the objects below may still ask to stop them. Objects go
    // before the systems, since their OnDestroy may still talk to them.
    _scheduler.EndAll();
    for (auto& s : _systems)
        s->OnWorldEnd();
    // Copied as Refs, because an OnDestroy in one tree may free another root and change _roots
    // during the loop.
    std::vector<Ref<SceneObject>> roots(_roots.begin(), _roots.end());
    for (const Ref<SceneObject>& r : roots)
        if (SceneObject* root = r.Get()) DestroyTree(*root);
    _objects.clear();
    _systemsByType.clear();
    // Taken from the back, so systems end in the reverse of their order in the list.
    while (!_systems.empty())
        _systems.pop_back();
    if (g_current == this) g_current = _previous;
}

World& World::Current() {
    ENGINE_ASSERT(g_current, "no world exists");
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

// ---------------------------------------------------------------- objects

void World::RegisterObject(SceneObject* object) {
    object->_inWorld = true;
    object->_worldIndex = static_cast<uint32_t>(_objects.size());
    _objects.emplace_back(object);
}

// Frees the object in constant time by moving the last entry into its place: with five objects,
// releasing index 1 moves the one at 4 to 1 and corrects its _worldIndex. `owned` keeps the object
// alive until the vector is in order again; after the return the reference is dead.
void World::ReleaseObject(SceneObject& object) {
    const uint32_t at = object._worldIndex;
    std::unique_ptr<SceneObject> owned = std::move(_objects[at]);
    if (at + 1 < _objects.size()) {
        _objects[at] = std::move(_objects.back());
        _objects[at]->_worldIndex = at;
    }
    _objects.pop_back();
}

void World::RegisterComponent(Component* c) {
    c->_sequenceNumber = ++_nextComponentNumber;
}

// A component disabled keeps its entries until a pass finds it off, so one switched off and on
// again within a frame keeps its place; only the lists it has left are joined again.
void World::Hook(Component& c) {
    // One waiting entry is enough, since JoinAddedComponents works out which lists the component
    // is missing from.
    if (c._hookPending) return;
    const uint8_t skipBits[3] = {Component::SkipPhysics, Component::SkipFrame, Component::SkipLateFrame};
    bool listed = true;
    for (int which = 0; which < 3; ++which)
        if (!(c._skip & skipBits[which]) && c._hookAt[which] == Component::NotHooked) listed = false;
    if (listed) return;
    c._hookPending = true;
    _added.emplace_back(&c);
}

// Entries are nulled, not erased, so the indexes other components hold stay right and a pass going
// over the list is not disturbed. Clearing _hookPending makes JoinAddedComponents drop an entry
// still waiting in _added.
void World::Unhook(Component& c) {
    c._hookPending = false;
    for (int which = 0; which < 3; ++which)
        if (uint32_t at = c._hookAt[which]; at != Component::NotHooked) {
            _hookLists[which][at] = nullptr;
            c._hookAt[which] = Component::NotHooked;
        }
}

// Lower order first, then the older component. Sequence numbers are handed out once each, so no
// two components share a key. The key must not change while the component is in _startable, or it
// could no longer be found there.
World::StartKey World::ByStartKey::KeyOf(const Component* c) {
    return {c->_order, c->_sequenceNumber};
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    auto* object = new SceneObject(*this, std::move(name));
    // Registered before it is attached, because AttachTo only lists a root whose _inWorld is
    // already set.
    RegisterObject(object);
    object->transform.AttachTo(parent);
    object->_activeInHierarchy = !parent || parent->Owner().ActiveInHierarchy();
    return object;
}

SceneObject* World::Instantiate(const Template& tpl, Transform* parent) {
    return TemplateInstantiator(*this).Instantiate(tpl, parent, nullptr, nullptr);
}

SceneObject* World::Instantiate(const Template& tpl, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
    return TemplateInstantiator(*this).Instantiate(tpl, parent, &position, &rotation);
}

// The copy is built again from the template node the original came from, so changes made to the
// original since then are not carried over.
SceneObject* World::Instantiate(const SceneObject& original, Transform* parent) {
    if (!original.Source()) {
        Log::Error("Instantiate: '", original.transform.Path(),
                   "' was not made from a template and cannot be copied");
        return nullptr;
    }
    return TemplateInstantiator(*this).InstantiateNode(*original.Source(), original.SourceNode(), parent);
}

// Runs the enable calls of the part of the subtree that becomes active (the objects whose own flags
// are on), or the disable calls of the part that was active, in tree order.
void World::ChangeActivation(SceneObject& object, bool active) {
    ++_treeVersion;
    std::vector<Ref<SceneObject>> changed;
    // The flags of the whole subtree are settled before any hook runs, so the first OnEnable or
    // OnDisable already sees the final state of the others. Over skips a branch whose state does
    // not change: a child switched off itself stays off, with everything below it, when its parent
    // turns on.
    WalkTree(object, [&](SceneObject& o) {
        bool unchanged =
            active ? !o._activeSelf || o._activeInHierarchy || o.IsDestroying() : !o._activeInHierarchy;
        if (unchanged) return WalkStep::Over;
        o._activeInHierarchy = active;
        changed.emplace_back(&o);
        return WalkStep::Into;
    });
    std::vector<Ref<Component>> components;
    for (const Ref<SceneObject>& objectRef : changed) {
        SceneObject* o = objectRef.Get();
        if (!o) continue;
        // A copy of the list, since a hook may add or remove components of this object.
        components.assign(o->_components.size(), {});
        for (size_t i = 0; i < components.size(); ++i)
            components[i] = o->_components[i].get();
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c || !objectRef) continue;
            if (!active) {
                _scheduler.StopSequencesOf(*c);
                DisableComponent(*c);
            } else if (!c->IsDestroying() && o->_activeInHierarchy) {
                CreateAndEnable(*c);
            }
        }
    }
}

// Brings a component as far as its state allows: OnCreate once in its life, then OnEnable if it is
// switched on and its object is active. _enabledCalled records that OnEnable has been called and
// not yet answered by OnDisable, which keeps the two in pairs. Each flag is set before its hook,
// so a nested call from inside the hook does not run it twice.
void World::CreateAndEnable(Component& c) {
    ++_treeVersion;
    Ref<Component> ref(&c);
    if (!c._created) {
        c._created = true;
        GuardedCall(c, "OnCreate", [&] { c.OnCreate(); });
        // The Ref comes first in the test: if OnCreate freed the component, `c` must not be read
        // any more.
        if (!ref || c.IsDestroying() || c.Owner().IsDestroying()) return;
    }
    if (c._enabled && !c._enabledCalled && c.Owner().ActiveInHierarchy()) {
        c._enabledCalled = true;
        // A component that has already had its OnStart does not wait for another when it is
        // enabled again.
        if (!c._started) _startable.insert(&c);
        Hook(c);
        GuardedCall(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

// Leaves the hook lists alone; the next pass sees _enabledCalled off and drops the entry. Does
// nothing if OnEnable has not been called, so OnDisable never comes alone.
void World::DisableComponent(Component& c) {
    if (!c._enabledCalled) return;
    ++_treeVersion;
    c._enabledCalled = false;
    if (!c._started) _startable.erase(&c);
    GuardedCall(c, "OnDisable", [&] { c.OnDisable(); });
}

// Queues the destroy for FlushDestroys at the end of a frame. Without a delay the object is marked
// as going at once, and a second request is ignored. With one it stays unmarked until it is due.
// The delay runs in scaled time, so a time scale of 0 holds it back.
void World::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        _destroyQueue.push_back({object->Slot(), object->Generation(), object, _time.time + delay, true});
        return;
    }
    if (object->_destroying) return;
    MarkDestroying(*object);
    _destroyQueue.push_back({object->Slot(), object->Generation(), object, 0.0, false});
}

// Marked first, so that every OnDisable and OnDestroy of the subtree already reads it as going.
void World::MarkDestroying(Object& object) {
    ++_treeVersion;
    auto* so = dynamic_cast<SceneObject*>(&object);
    if (!so) {
        object._destroying = true;
        return;
    }
    WalkTree(*so, [](SceneObject& n) {
        n._destroying = true;
        for (auto& c : n._components)
            c->_destroying = true;
        return WalkStep::Into;
    });
}

// Frees at once instead of at the end of the frame. It refuses while a hook runs in the object or
// below it, because that call would return into freed memory.
void World::DestroyNow(Object* object) {
    if (!object || !ObjectTable::IsLive(object->Slot(), object->Generation())) return;
    if (HookRunningIn(*object)) {
        auto* so = dynamic_cast<SceneObject*>(object);
        const Transform& t = so ? so->transform : static_cast<Component*>(object)->GetTransform();
        Log::Error("DestroyNow: '", t.Path(),
                   "' is running a hook, sequence or delayed call; "
                   "it is not destroyed (use Destroy, which frees it at the end of the frame)");
        return;
    }
    Free(*object);
}

void World::Free(Object& object) {
    if (auto* so = dynamic_cast<SceneObject*>(&object))
        DestroyTree(*so);
    else if (auto* c = dynamic_cast<Component*>(&object))
        DestroyComponent(*c);
}

// A component counts only for itself, an object also for the components on it and on its
// descendants. Components freed since their scope opened are passed over.
bool World::HookRunningIn(const Object& object) const {
    const auto* so = dynamic_cast<const SceneObject*>(&object);
    for (const Ref<const Component>& ref : _runningHooks) {
        const Component* c = ref.Get();
        if (!c) continue;
        if (c == &object) return true;
        if (so && (&c->Owner() == so || c->GetTransform().IsChildOf(so->transform))) return true;
    }
    return false;
}

// Marks a component as running a hook for as long as the scope lives. The end pops the last entry,
// so scopes must close in the reverse order they opened. The world is stored because the component
// may be gone by then. A null component makes an empty scope.
HookScope::HookScope(const Component* c) {
    if (!c) return;
    _world = &c->GetWorld();
    _world->_runningHooks.emplace_back(c);
}

HookScope::~HookScope() {
    if (_world) _world->_runningHooks.pop_back();
}

// Goes in three stages: OnDisable while the tree is whole, OnDestroy from the root down, then the
// freeing from the leaves up. No memory of the tree is released here before the hooks have run.
// After the hooks the root is checked again, since one of them may have had it freed by a nested
// call.
void World::DestroyTree(SceneObject& root) {
    ++_treeVersion;
    Ref<SceneObject> rootRef(&root);
    if (root._activeInHierarchy) ChangeActivation(root, false);
    if (!rootRef) return;
    std::vector<Ref<SceneObject>> refs;
    // Gathered after the disable calls, which may have changed the tree.
    WalkTree(root, [&](SceneObject& n) {
        refs.emplace_back(&n);
        return WalkStep::Into;
    });
    std::vector<Ref<Component>> comps;
    for (auto& ref : refs) {
        SceneObject* n = ref.Get();
        if (!n) continue;
        n->_destroying = true;
        comps.clear();
        for (auto& c : n->_components)
            comps.emplace_back(c.get());
        for (auto& cref : comps) {
            Component* c = cref.Get();
            if (!c) continue;
            c->_destroying = true;
            _scheduler.StopSequencesOf(*c);
            _scheduler.CancelDelayedCalls(*c, nullptr);
            if (c->_created) {
                // Cleared before the call, so a nested destroy of the same component does not run
                // OnDestroy a second time.
                c->_created = false;
                GuardedCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
        }
    }
    if (!rootRef) return;
    root.transform.DetachFromParent();
    // Backwards through tree order, so children are freed before their parents.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        SceneObject* n = it->Get();
        if (!n) continue;
        for (auto& c : n->_components) {
            // Only an enabled component that has not started waits to start.
            if (c->_enabledCalled && !c->_started) _startable.erase(c.get());
            // The hook lists hold plain pointers, so the entries must go before the component
            // does.
            Unhook(*c);
        }
        n->_components.clear();
        // The children were freed earlier in this loop, so these pointers are dead and must not be
        // followed.
        n->transform._children.clear();
        n->transform._parent = nullptr;
        ReleaseObject(*n);
    }
}

// Order matters here: sequences and delayed calls stop first, then come OnDisable and OnDestroy,
// and last the component leaves its owner's list, which frees it. Each hook may free the component
// itself, hence the checks of `ref` in between.
void World::DestroyComponent(Component& c) {
    Ref<Component> ref(&c);
    c._destroying = true;
    _scheduler.StopSequencesOf(c);
    _scheduler.CancelDelayedCalls(c, nullptr);
    DisableComponent(c);
    if (!ref) return;
    if (c._created) {
        c._created = false;
        GuardedCall(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    if (!ref) return;
    if (c._enabledCalled && !c._started) _startable.erase(&c);
    Unhook(c);
    SceneObject& owner = c.Owner();
    ++owner._componentsVersion;
    ++_treeVersion;
    // The list owns the component, so `c` is dead after the erase.
    auto& list = owner._components;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<Component>& p) { return p.get() == &c; }),
               list.end());
}

// OnDestroy and OnDisable may destroy further objects; those go in further rounds of the same
// frame. The rounds are bounded so that a chain that keeps destroying (an OnDestroy that makes and
// destroys a new object every time) cannot hold the frame; what is left goes next frame.
void World::FlushDestroys() {
    constexpr int MaxRounds = 8;
    for (int round = 0; round < MaxRounds && !_destroyQueue.empty(); ++round) {
        // The queue is swapped out, so destroys asked for by the hooks gather in the member for
        // the next round instead of changing the vector being read.
        std::vector<PendingDestroy> queue;
        queue.swap(_destroyQueue);
        for (auto& d : queue) {
            if (!ObjectTable::IsLive(d.slot, d.generation)) continue;
            if (d.delayed) {
                // The small margin makes up for rounding in the summed time: an object due at 2.0
                // still goes in a frame at 1.9999999999. One that is not due goes back into the
                // queue.
                if (_time.time + 1e-9 < d.due) {
                    _destroyQueue.push_back(d);
                    continue;
                }
                MarkDestroying(*d.object);
            }
            Free(*d.object);
        }
        // Also true for an empty queue. Delayed entries alone need no further round, because the
        // time does not move on within a flush.
        bool onlyDelayed =
            std::all_of(_destroyQueue.begin(), _destroyQueue.end(), [](auto& d) { return d.delayed; });
        if (onlyDelayed) return;
    }
    if (std::any_of(_destroyQueue.begin(), _destroyQueue.end(), [](auto& d) { return !d.delayed; }))
        Log::Error("FlushDestroys: destroys still queued after ", MaxRounds,
                   " rounds (an OnDestroy or OnDisable that keeps destroying?); the rest wait for the "
                   "next frame");
}

// ReplaceScene reads the flag on roots only, so a child is first moved out of its tree; otherwise
// it would be destroyed along with its old root.
void World::KeepAcrossScenes(SceneObject* object) {
    if (!object) return;
    if (object->transform.Parent()) object->transform.SetParent(nullptr, true);
    object->_keepAcrossScenes = true;
}

// With a slash, the first part names a root and the rest goes to Transform::Find; roots of the
// same name are tried in turn until one leads to an active object. Without a slash, the first
// active match in tree order wins, and whole branches that are inactive or being destroyed are
// skipped.
SceneObject* World::Find(std::string_view nameOrPath) const {
    if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (SceneObject* r : _roots) {
            if (r->Name() != rootName || !r->ActiveInHierarchy()) continue;
            Transform* t = r->transform.Find(nameOrPath.substr(slash + 1));
            if (t && t->Owner().ActiveInHierarchy()) return &t->Owner();
        }
        return nullptr;
    }
    SceneObject* found = nullptr;
    for (SceneObject* r : _roots) {
        bool more = WalkTree(*r, [&](SceneObject& o) {
            if (!o.ActiveInHierarchy() || o.IsDestroying()) return WalkStep::Over;
            if (o.Name() != nameOrPath) return WalkStep::Into;
            found = &o;
            return WalkStep::Stop;
        });
        if (!more) break;
    }
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (SceneObject* r : _roots)
        WalkTree(*r, [&](SceneObject& o) {
            if (!o.ActiveInHierarchy() || o.IsDestroying()) return WalkStep::Over;
            if (o.CompareTag(tag)) out.push_back(&o);
            return WalkStep::Into;
        });
    return out;
}

std::vector<Component*> World::AllComponents(bool includeInactive) const {
    std::vector<Component*> out;
    for (SceneObject* r : _roots)
        r->CollectComponentsInChildren(out, includeInactive);
    return out;
}

// ---------------------------------------------------------------- scenes

bool World::LoadScene(const std::string& name) {
    auto tpl = Resources::Load<Template>("Scenes/" + name);
    if (!tpl) {
        Log::Error("LoadScene: there is no scene named '", name, "' (assets/Scenes/", name, ".json)");
        return false;
    }
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    load->scene = tpl;
    load->loaded = true;
    if (!_ticking) {
        ReplaceScene(name, tpl);
        load->done = true;
        return true;
    }
    _pendingScene = load;
    return true;
}

// The template is read right here; only the change of scene waits. A missing scene gives back a
// load that is already done but has no scene, so code waiting for `done` does not hang.
std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    load->scene = Resources::Load<Template>("Scenes/" + name);
    if (!load->scene) {
        Log::Error("LoadSceneAsync: there is no scene named '", name, "' (assets/Scenes/", name, ".json)");
        load->done = true;
        return load;
    }
    if (_pendingScene && !_pendingScene->done)
        Log::Warning("LoadSceneAsync: '", name, "' replaces a pending load of '", _pendingScene->name, "'");
    _pendingScene = load;
    return load;
}

void World::PerformSceneLoad() {
    if (!_pendingScene) return;
    auto load = _pendingScene;
    // Asked for during frame 10, an async load becomes loaded at the end of frame 10 and replaces
    // the scene at the end of frame 11 at the earliest, later if activation is held back.
    if (!load->loaded) {
        // Loading "finishes" at the end of the frame in which it was asked for.
        load->loaded = true;
        return;
    }
    if (!load->allowSceneActivation) return;
    // Cleared before the scene is replaced, so a load asked for by a hook of the old or new scene
    // is kept for the next frame and not wiped here.
    _pendingScene.reset();
    ReplaceScene(load->name, load->scene);
    load->done = true;
}

// Destroys the roots not marked to be kept, then builds the new scene. The name changes in
// between, so the new objects' OnCreate already runs under it. `scene` is held by value, which
// keeps the template alive during the build.
void World::ReplaceScene(const std::string& name, std::shared_ptr<const Template> scene) {
    std::vector<Ref<SceneObject>> roots(_roots.begin(), _roots.end());
    for (const Ref<SceneObject>& r : roots)
        if (SceneObject* root = r.Get(); root && !root->_keepAcrossScenes) DestroyTree(*root);
    _sceneName = name;
    TemplateInstantiator(*this).InstantiateScene(*scene);
}

// ---------------------------------------------------------------- frame loop

void World::SetTimeScale(float scale) {
    // A negative scale becomes 0, which stops scaled time. The frame's deltaTime is already set,
    // so a change shows from the next AdvanceTime on.
    _time.timeScale = std::max(0.0f, scale);
}

void World::SetAppPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    // The next frame then measures from the moment of resuming and not from before the pause.
    if (!paused) _time.lastReal = _clock->Now();
    std::vector<Ref<Component>> comps;
    for (Component* c : AllComponents(false))
        comps.emplace_back(c);
    for (auto& ref : comps)
        if (Component* c = ref.Get()) GuardedCall(*c, "OnAppPause", [&] { c->OnAppPause(paused); });
}

// The frame, in order. Each step is documented in docs/architecture.md.
void World::Tick() {
    if (_paused) return; // no frames run while the app is in the background
    // World::Current(), and with it Time, must mean this world while its hooks run, even if
    // another was current before.
    World* previous = g_current;
    g_current = this;
    _ticking = true;

    AdvanceTime();
    for (auto& s : _systems)
        s->OnInput();         // input
    MainThread::Drain();      // work handed over by other threads and by input
    RunStarts();              // OnStart of components not yet started
    RunPhysicsSteps();        // OnPhysicsStep, physics waits, simulation, contacts
    RunStarts();              // OnStart of those enabled in the physics steps
    RunFrameHooks(HookFrame); // OnFrame
    _scheduler.ResumeSequences(WaitState::Kind::NextFrame); // sequences
    _scheduler.RunDelayedCalls();                           // delayed calls
    for (auto& s : _systems)
        s->OnAnimate(_time.deltaTime); // animators
    for (auto& s : _systems)
        s->OnTween();             // tweens
    RunStarts();                  // OnStart of those enabled since OnFrame
    RunFrameHooks(HookLateFrame); // OnLateFrame
    for (auto& s : _systems)
        s->OnLayout(); // layout
    for (auto& s : _systems)
        s->OnDraw();                                         // drawing (app only)
    _scheduler.ResumeSequences(WaitState::Kind::EndOfFrame); // end-of-frame waits
    for (auto& s : _systems)
        s->OnEndOfFrame();
    FlushDestroys();    // deferred destroys
    PerformSceneLoad(); // a scene load asked for this frame

    // Cleared only after the scene change, so a LoadScene called by a hook of the new scene is
    // queued and does not replace the scene while it is being built.
    _ticking = false;
    g_current = previous ? previous : this;
}

// A clock that steps back counts as no time. A long gap is cut to a third of a second: after 2 s
// at a scale of 0.5 the frame gets 0.333 s unscaled and 0.167 s scaled, while nowReal moves on by
// the full 2 s.
void World::AdvanceTime() {
    double now = _clock->Now();
    double real = std::max(0.0, now - _time.lastReal);
    _time.lastReal = now;
    _time.nowReal = now;
    float unscaled = static_cast<float>(std::min<double>(real, Time::MaxDelta));
    _time.unscaledDeltaTime = unscaled;
    _time.deltaTime = unscaled * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += unscaled;
    ++_time.frameCount;
}

// A component added or enabled during an OnStart starts in a further round of the same phase, so it
// still gets its OnStart before its first OnFrame. The rounds are bounded so that an OnStart that
// adds a new component every time cannot hold the frame; what is left starts in a later phase.
void World::RunStarts() {
    constexpr int MaxRounds = 16;
    for (int round = 0; round < MaxRounds && !_startable.empty(); ++round) {
        // A round takes the components that existed when it began, in execution order; one enabled
        // during the round still starts in it while its turn is ahead.
        const uint64_t lastInRound = _nextComponentNumber;
        std::optional<StartKey> done;
        bool ranAny = false;
        for (;;) {
            // The place is found again by key each time, because an OnStart may add or remove
            // entries and an iterator could be left dangling. Suppose the component with order 0
            // and number 5 is running: one it enables with order 1 and number 2 still starts in
            // this round, one with order 0 and number 3 waits for the next.
            auto it = done ? _startable.upper_bound(*done) : _startable.begin();
            while (it != _startable.end() &&
                   ((*it)->_sequenceNumber > lastInRound || !(*it)->IsActiveAndEnabled()))
                ++it;
            if (it == _startable.end()) break;
            Component* c = *it;
            done = ByStartKey::KeyOf(c);
            // Removed and marked as started before the call, so OnStart runs once even if it
            // switches the component off and on.
            _startable.erase(it);
            c->_started = true;
            ranAny = true;
            GuardedCall(*c, "OnStart", [&] { c->OnStart(); });
        }
        // Nothing ran, so what is left is not active; further rounds would change nothing.
        if (!ranAny) return;
    }
    for (Component* c : _startable)
        if (c->IsActiveAndEnabled()) {
            Log::Error("RunStarts: components still waiting to start after ", MaxRounds,
                       " rounds (an OnStart that keeps adding components?), ", c->TypeName(), " on '",
                       c->GetTransform().Path(), "' among them; they start in a later phase");
            return;
        }
}

// Turns the frame's scaled time into fixed steps and carries the rest over: 0.05 s gives two steps
// of 0.02 and leaves about 0.01 for the next frame. While inPhysicsStep is set, Time answers with
// the step and the physics time.
void World::RunPhysicsSteps() {
    _time.physicsAccumulator += _time.deltaTime;
    const double step = Time::PhysicsStep();
    int steps = 0;
    // The margin lets a sum that rounding left just short of 0.02 count as a full step. The rest
    // may then fall slightly below zero, which is corrected after the loop.
    while (_time.physicsAccumulator + 1e-7 >= step) {
        // A frame is at most a third of a second, about 17 steps at normal speed, so this limit
        // takes a raised time scale: at 2, some 33 steps are wanted, 25 run and the remaining time
        // is lost.
        if (steps == MaxPhysicsStepsPerFrame) {
            _time.physicsAccumulator = 0.0; // fell too far behind; drop the rest
            break;
        }
        _time.physicsAccumulator -= step;
        ++steps;
        _time.inPhysicsStep = true;
        _time.physicsStepTime += step;
        RunFrameHooks(HookPhysics);
        _scheduler.ResumeSequences(WaitState::Kind::PhysicsStep);
        for (auto& s : _systems)
            s->OnSimulate(static_cast<float>(step));
        _time.inPhysicsStep = false;
    }
    if (_time.physicsAccumulator < 0.0) _time.physicsAccumulator = 0.0;
}

// Merged in once per pass at most, so enabling n components costs O(n log n), not a sorted insert
// each.
void World::JoinAddedComponents() {
    if (_added.empty()) return;
    std::erase_if(_added, [](const Ref<Component>& r) {
        Component* c = r.Get();
        if (!c || !c->_hookPending) return true;
        c->_hookPending = false; // a second entry for the same component is dropped
        return !c->_enabledCalled;
    });
    auto byKey = [](const Component* a, const Component* b) {
        return ByStartKey::KeyOf(a) < ByStartKey::KeyOf(b);
    };
    std::vector<Component*> added;
    added.reserve(_added.size());
    for (auto& r : _added)
        added.push_back(r.Get());
    _added.clear();
    std::sort(added.begin(), added.end(), byKey);
    const uint8_t skipBits[3] = {Component::SkipPhysics, Component::SkipFrame, Component::SkipLateFrame};
    for (int which = 0; which < 3; ++which) {
        std::vector<Component*>& list = _hookLists[which];
        // Holes go first, since the comparison by key would follow a null pointer.
        std::erase(list, nullptr);
        const auto joined = static_cast<std::ptrdiff_t>(list.size());
        for (Component* c : added)
            if (!(c->_skip & skipBits[which]) && c->_hookAt[which] == Component::NotHooked) list.push_back(c);
        // Both parts are sorted by key, so one linear merge restores the order. It shifts entries,
        // so all the stored indexes are written again.
        std::inplace_merge(list.begin(), list.begin() + joined, list.end(), byKey);
        for (uint32_t i = 0; i < list.size(); ++i)
            list[i]->_hookAt[which] = i;
    }
}

void World::RunFrameHooks(int which) {
    ENGINE_ASSERT(!_inHookPass, "a frame hook pass started inside another (World::Tick inside a hook?)");
    JoinAddedComponents();
    const uint8_t skipBit = which == HookPhysics ? Component::SkipPhysics
                            : which == HookFrame ? Component::SkipFrame
                                                 : Component::SkipLateFrame;
    // Hooks cannot add to the list (components enabled meanwhile wait in _added), so the pass keeps
    // it compact as it goes: holes, components that are off and entries that do not override the
    // hook are dropped. One freed during the pass nulls its entry where the pass has put it.
    std::vector<Component*>& list = _hookLists[which];
    _inHookPass = true;
    // Entries move from `i` down to `kept`, which never passes it. In A, hole, B, the component B
    // moves from 2 to 1; its index is updated before its hook runs, so if B is freed in there,
    // Unhook nulls entry 1 and the hole goes in the next pass.
    uint32_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        if ((c->_skip & skipBit) || !c->_enabledCalled) {
            c->_hookAt[which] = Component::NotHooked;
            continue;
        }
        c->_hookAt[which] = kept;
        list[kept++] = c;
        // Keeps its place in the list but is not called: a component still waiting for OnStart
        // must not get a frame hook before it.
        if (!c->_started || !c->IsActiveAndEnabled()) continue;
        switch (which) {
        case HookPhysics:
            GuardedCall(*c, "OnPhysicsStep", [&] { c->OnPhysicsStep(); });
            break;
        case HookFrame:
            GuardedCall(*c, "OnFrame", [&] { c->OnFrame(); });
            break;
        default:
            GuardedCall(*c, "OnLateFrame", [&] { c->OnLateFrame(); });
            break;
        }
    }
    // Cuts off the old tail, whose entries were moved forward or dropped.
    list.resize(kept);
    _inHookPass = false;
}

} // namespace engine
