#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/EngineSetup.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SequenceRun.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateInstantiator.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
World* g_current = nullptr;
constexpr int MaxPhysicsStepsPerFrame = 25;
enum FrameHook { HookPhysics, HookFrame, HookLateFrame };
} // namespace

struct World::DelayedCall {
    Ref<Component> owner;
    const Component* key = nullptr;
    std::string method;
    double due = 0.0;
    float repeat = 0.0f;
    int addedFrame = 0;
    bool cancelled = false;
};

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
    _time.startReal = _time.lastReal = _time.nowReal = now;
    RegisterEngineTypes();
    InstallEngineSystems(*this);
}

World::~World() {
    // Objects first, since their OnDestroy may still talk to the systems.
    for (auto& run : _runs)
        if (!run->finished && run->handle) {
            run->handle.destroy();
            run->finished = true;
        }
    _runs.clear();
    _runById.clear(); // OnDisable of the objects below may still ask to stop sequences
    std::vector<SceneObject*> roots = _roots;
    for (SceneObject* r : roots)
        if (_objects.count(r)) DestroyTree(*r);
    _objects.clear();
    _delayed.clear();
    _systemsByType.clear();
    while (!_systems.empty())
        _systems.pop_back();
    if (g_current == this) g_current = _previous;
}

World& World::Current() {
    assert(g_current && "no world exists");
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

// ---------------------------------------------------------------- objects

void World::RegisterObject(SceneObject* object) {
    object->_inWorld = true;
    _objects.emplace(object, std::unique_ptr<SceneObject>(object));
}

void World::RegisterComponent(Component* c) {
    c->_sequenceNumber = ++_nextComponentNumber;
    auto pos =
        std::upper_bound(_ordered.begin(), _ordered.end(), c, [](const Component* a, const Component* b) {
            return a->_order != b->_order ? a->_order < b->_order : a->_sequenceNumber < b->_sequenceNumber;
        });
    _ordered.insert(pos, c);
    _pendingStart.push_back(c);
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    auto* object = new SceneObject(*this, std::move(name));
    RegisterObject(object);
    if (parent) {
        object->transform._parent = parent;
        parent->_children.push_back(&object->transform);
        object->_activeInHierarchy = parent->Owner().ActiveInHierarchy();
    } else {
        _roots.push_back(object);
        object->_activeInHierarchy = true;
    }
    return object;
}

SceneObject* World::Instantiate(const Template& tpl, Transform* parent) {
    return TemplateInstantiator(*this).Instantiate(tpl, parent, nullptr, nullptr);
}

SceneObject* World::Instantiate(const Template& tpl, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
    return TemplateInstantiator(*this).Instantiate(tpl, parent, &position, &rotation);
}

SceneObject* World::Instantiate(const SceneObject& original, Transform* parent) {
    if (!original.Source()) {
        Log::Error("Instantiate: '", original.transform.Path(),
                   "' was not made from a template and cannot be copied");
        return nullptr;
    }
    return TemplateInstantiator(*this).InstantiateNode(*original.Source(), original.SourceNode(), parent);
}

void World::CollectTree(SceneObject& root, std::vector<SceneObject*>& out) const {
    out.push_back(&root);
    for (Transform* c : root.transform.Children())
        CollectTree(c->Owner(), out);
}

void World::Activate(SceneObject& object) {
    std::vector<SceneObject*> nodes;
    // Only the part of the subtree whose own flags are on becomes active.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->_activeSelf || o->_activeInHierarchy || o->IsDestroying()) continue;
        o->_activeInHierarchy = true;
        nodes.push_back(o);
        auto& children = o->transform.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(&(*it)->Owner());
    }
    for (SceneObject* o : nodes) {
        std::vector<Ref<Component>> comps;
        for (auto& c : o->_components)
            comps.emplace_back(c.get());
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c || c->IsDestroying() || !o->_activeInHierarchy) continue;
            CreateAndEnable(*c);
        }
    }
}

void World::Deactivate(SceneObject& object, bool destroying) {
    std::vector<SceneObject*> nodes;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->_activeInHierarchy) continue;
        o->_activeInHierarchy = false;
        nodes.push_back(o);
        auto& children = o->transform.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(&(*it)->Owner());
    }
    (void)destroying;
    for (SceneObject* o : nodes) {
        std::vector<Ref<Component>> comps;
        for (auto& c : o->_components)
            comps.emplace_back(c.get());
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            StopSequencesOf(*c);
            DisableComponent(*c);
        }
    }
}

void World::CreateAndEnable(Component& c) {
    Ref<Component> ref(&c);
    if (!c._created) {
        c._created = true;
        GuardedCall(c, "OnCreate", [&] { c.OnCreate(); });
        if (!ref || c.IsDestroying() || c.Owner().IsDestroying()) return;
    }
    if (c._enabled && !c._enabledCalled && c.Owner().ActiveInHierarchy()) {
        c._enabledCalled = true;
        GuardedCall(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void World::DisableComponent(Component& c) {
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    GuardedCall(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        _destroyQueue.push_back({object->Slot(), object->Generation(), object, _time.time + delay, true});
        return;
    }
    if (object->_destroying) return;
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        std::vector<SceneObject*> nodes;
        CollectTree(*so, nodes);
        for (SceneObject* n : nodes) {
            n->_destroying = true;
            for (auto& c : n->_components)
                c->_destroying = true;
        }
    } else {
        object->_destroying = true;
    }
    _destroyQueue.push_back({object->Slot(), object->Generation(), object, 0.0, false});
}

void World::DestroyNow(Object* object) {
    if (!object || !ObjectTable::IsLive(object->Slot(), object->Generation())) return;
    if (auto* so = dynamic_cast<SceneObject*>(object))
        DestroyTree(*so);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponent(*c);
}

void World::DestroyTree(SceneObject& root) {
    Ref<SceneObject> rootRef(&root);
    if (root._activeInHierarchy) Deactivate(root, true);
    if (!rootRef) return;
    std::vector<SceneObject*> nodes;
    CollectTree(root, nodes);
    std::vector<Ref<SceneObject>> refs(nodes.begin(), nodes.end());
    for (auto& ref : refs) {
        SceneObject* n = ref.Get();
        if (!n) continue;
        n->_destroying = true;
        std::vector<Ref<Component>> comps;
        for (auto& c : n->_components)
            comps.emplace_back(c.get());
        for (auto& cref : comps) {
            Component* c = cref.Get();
            if (!c) continue;
            c->_destroying = true;
            StopSequencesOf(*c);
            CancelDelayedCalls(*c, nullptr);
            if (c->_created) {
                c->_created = false;
                GuardedCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
        }
    }
    if (!rootRef) return;
    root.transform.DetachFromParent();
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        SceneObject* n = it->Get();
        if (!n) continue;
        for (auto& c : n->_components) {
            std::erase(_ordered, c.get());
            std::erase(_pendingStart, c.get());
        }
        n->_components.clear();
        n->transform._children.clear();
        n->transform._parent = nullptr;
        _objects.erase(n);
    }
}

void World::DestroyComponent(Component& c) {
    Ref<Component> ref(&c);
    c._destroying = true;
    StopSequencesOf(c);
    CancelDelayedCalls(c, nullptr);
    DisableComponent(c);
    if (!ref) return;
    if (c._created) {
        c._created = false;
        GuardedCall(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    if (!ref) return;
    std::erase(_ordered, &c);
    std::erase(_pendingStart, &c);
    auto& list = c.Owner()._components;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<Component>& p) { return p.get() == &c; }),
               list.end());
}

void World::FlushDestroys() {
    for (int round = 0; round < 8 && !_destroyQueue.empty(); ++round) {
        std::vector<PendingDestroy> queue;
        queue.swap(_destroyQueue);
        for (auto& d : queue) {
            if (!ObjectTable::IsLive(d.slot, d.generation)) continue;
            if (d.delayed) {
                if (_time.time + 1e-9 < d.due) {
                    _destroyQueue.push_back(d);
                    continue;
                }
                d.object->_destroying = false;
                Destroy(d.object);
                if (auto* so = dynamic_cast<SceneObject*>(d.object))
                    DestroyTree(*so);
                else if (auto* c = dynamic_cast<Component*>(d.object))
                    DestroyComponent(*c);
                continue;
            }
            if (auto* so = dynamic_cast<SceneObject*>(d.object))
                DestroyTree(*so);
            else if (auto* c = dynamic_cast<Component*>(d.object))
                DestroyComponent(*c);
        }
        bool onlyDelayed =
            std::all_of(_destroyQueue.begin(), _destroyQueue.end(), [](auto& d) { return d.delayed; });
        if (onlyDelayed) break;
    }
}

void World::KeepAcrossScenes(SceneObject* object) {
    if (!object) return;
    if (object->transform.Parent()) object->transform.SetParent(nullptr, true);
    object->_keepAcrossScenes = true;
}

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
    std::vector<SceneObject*> stack(_roots.rbegin(), _roots.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy() || o->IsDestroying()) continue;
        if (o->Name() == nameOrPath) return o;
        auto& ch = o->transform.Children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            stack.push_back(&(*it)->Owner());
    }
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    std::vector<SceneObject*> stack(_roots.rbegin(), _roots.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy() || o->IsDestroying()) continue;
        if (o->CompareTag(tag)) out.push_back(o);
        auto& ch = o->transform.Children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            stack.push_back(&(*it)->Owner());
    }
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
    if (!load->loaded) {
        // Loading "finishes" at the end of the frame in which it was asked for.
        load->loaded = true;
        return;
    }
    if (!load->allowSceneActivation) return;
    _pendingScene.reset();
    ReplaceScene(load->name, load->scene);
    load->done = true;
}

void World::ReplaceScene(const std::string& name, std::shared_ptr<const Template> scene) {
    std::vector<SceneObject*> roots = _roots;
    for (SceneObject* r : roots)
        if (_objects.count(r) && !r->_keepAcrossScenes) DestroyTree(*r);
    _sceneName = name;
    TemplateInstantiator(*this).InstantiateScene(*scene);
}

// ---------------------------------------------------------------- frame loop

void World::SetTimeScale(float scale) {
    _time.timeScale = std::max(0.0f, scale);
}

void World::SetAppPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (!paused) {
        _time.lastReal = _clock->Now();
        _resumed = true;
    }
    std::vector<Ref<Component>> comps;
    for (Component* c : AllComponents(false))
        comps.emplace_back(c);
    for (auto& ref : comps)
        if (Component* c = ref.Get()) GuardedCall(*c, "OnAppPause", [&] { c->OnAppPause(paused); });
}

// The frame, in order. Each step is documented in docs/architecture.md.
void World::Tick() {
    if (_paused) return; // no frames run while the app is in the background
    World* previous = g_current;
    g_current = this;
    _ticking = true;

    AdvanceTime();
    for (auto& s : _systems)
        s->OnInput();                            // input
    MainThread::Drain();                         // work handed over by other threads and by input
    RunStarts();                                 // OnStart of components not yet started
    RunPhysicsSteps();                           // OnPhysicsStep, physics waits, simulation, contacts
    RunFrameHooks(HookFrame);                    // OnFrame
    ResumeSequences(WaitState::Kind::NextFrame); // sequences
    RunDelayedCalls();                           // delayed calls
    for (auto& s : _systems)
        s->OnAnimate(_time.deltaTime); // animators
    for (auto& s : _systems)
        s->OnTween();             // tweens
    RunFrameHooks(HookLateFrame); // OnLateFrame
    for (auto& s : _systems)
        s->OnLayout(); // layout
    for (auto& s : _systems)
        s->OnDraw();                              // drawing (app only)
    ResumeSequences(WaitState::Kind::EndOfFrame); // end-of-frame waits
    for (auto& s : _systems)
        s->OnEndOfFrame();
    FlushDestroys();    // deferred destroys
    PerformSceneLoad(); // a scene load asked for this frame

    _ticking = false;
    g_current = previous ? previous : this;
}

void World::AdvanceTime() {
    double now = _clock->Now();
    double real = std::max(0.0, now - _time.lastReal);
    _time.lastReal = now;
    _time.nowReal = now;
    _resumed = false;
    float unscaled = static_cast<float>(std::min<double>(real, Time::MaxDelta));
    _time.unscaledDeltaTime = unscaled;
    _time.deltaTime = unscaled * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += unscaled;
    ++_time.frameCount;
}

void World::RunStarts() {
    for (int round = 0; round < 16 && !_pendingStart.empty(); ++round) {
        std::vector<Component*> pending;
        pending.swap(_pendingStart);
        std::stable_sort(pending.begin(), pending.end(), [](const Component* a, const Component* b) {
            return a->_order != b->_order ? a->_order < b->_order : a->_sequenceNumber < b->_sequenceNumber;
        });
        std::vector<Ref<Component>> refs(pending.begin(), pending.end());
        std::vector<Component*> waiting;
        bool ranAny = false;
        for (auto& ref : refs) {
            Component* c = ref.Get();
            if (!c || c->_started) continue;
            if (!c->_created || !c->IsActiveAndEnabled()) {
                waiting.push_back(c);
                continue;
            }
            c->_started = true;
            ranAny = true;
            GuardedCall(*c, "OnStart", [&] { c->OnStart(); });
        }
        // Still-inactive components wait for a later frame; ones added meanwhile get another round.
        for (auto& ref : refs) {
            Component* c = ref.Get();
            if (c && !c->_started && std::find(waiting.begin(), waiting.end(), c) != waiting.end())
                _pendingStart.push_back(c);
        }
        if (!ranAny) break;
    }
}

void World::RunPhysicsSteps() {
    _time.physicsAccumulator += _time.deltaTime;
    const double step = Time::PhysicsStep();
    int steps = 0;
    while (_time.physicsAccumulator + 1e-7 >= step) {
        if (steps == MaxPhysicsStepsPerFrame) {
            _time.physicsAccumulator = 0.0; // fell too far behind; drop the rest
            break;
        }
        _time.physicsAccumulator -= step;
        ++steps;
        _time.inPhysicsStep = true;
        _time.physicsStepTime += step;
        RunFrameHooks(HookPhysics);
        ResumeSequences(WaitState::Kind::PhysicsStep);
        for (auto& s : _systems)
            s->OnSimulate(static_cast<float>(step));
        _time.inPhysicsStep = false;
    }
    if (_time.physicsAccumulator < 0.0) _time.physicsAccumulator = 0.0;
}

void World::RunFrameHooks(int which) {
    if (_orderedDirty) _orderedDirty = false;
    uint8_t skipBit = which == HookPhysics ? Component::SkipPhysics
                      : which == HookFrame ? Component::SkipFrame
                                           : Component::SkipLateFrame;
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(_ordered.size());
    for (Component* c : _ordered)
        if (!(c->_skip & skipBit)) snapshot.emplace_back(c);
    for (auto& ref : snapshot) {
        Component* c = ref.Get();
        if (!c || !c->_started || !c->IsActiveAndEnabled()) continue;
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
}

// ---------------------------------------------------------------- delayed calls

void World::AddDelayedCall(Component& owner, const std::string& method, float delay, float repeatRate) {
    void* self = nullptr;
    if (!owner.Type() || !owner.Type()->FindMethod(method, self)) {
        Log::Error("Invoke: ", owner.TypeName(), " has no registered method named '", method, "'");
        return;
    }
    auto call = std::make_unique<DelayedCall>();
    call->owner = Ref<Component>(&owner);
    call->key = &owner;
    call->method = method;
    call->due = _time.time + std::max(0.0f, delay);
    call->repeat = repeatRate;
    call->addedFrame = _time.frameCount;
    _delayed.push_back(std::move(call));
}

void World::CancelDelayedCalls(const Component& owner, const std::string* method) {
    for (auto& d : _delayed)
        if (d->key == &owner && (!method || d->method == *method)) d->cancelled = true;
}

bool World::HasDelayedCall(const Component& owner, const std::string& method) const {
    for (auto& d : _delayed)
        if (!d->cancelled && d->key == &owner && d->method == method && d->owner) return true;
    return false;
}

void World::RunDelayedCalls() {
    size_t count = _delayed.size();
    for (size_t i = 0; i < count; ++i) {
        DelayedCall* d = _delayed[i].get();
        if (d->cancelled) continue;
        Component* c = d->owner.Get();
        if (!c) {
            d->cancelled = true;
            continue;
        }
        if (d->addedFrame >= _time.frameCount || _time.time + 1e-9 < d->due) continue;
        if (d->repeat > 0.0f)
            d->due += d->repeat;
        else
            d->cancelled = true;
        void* self = c->Type()->fromComponent(c);
        const MethodInfo* m = c->Type()->FindMethod(d->method, self);
        if (m) GuardedCall(*c, d->method.c_str(), [&] { m->call(self, nullptr); });
    }
    std::erase_if(_delayed, [](const std::unique_ptr<DelayedCall>& d) { return d->cancelled; });
}

} // namespace engine
