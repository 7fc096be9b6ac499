#pragma once
// The world: every scene object, the frame loop, scenes and the engine systems; its scheduler runs
// the sequences and delayed calls. One world is current at a time (the app's, or a test's).

#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Math.h"

#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Object;
class SceneObject;
class Template;
class Transform;
class SceneLoad;

class World {
public:
    explicit World(std::shared_ptr<Clock> clock = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // ---- objects
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Makes the tree; OnCreate and OnEnable of its active objects run before this returns.
    SceneObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
    SceneObject* Instantiate(const Template& tpl, const Vec3& position, const Quat& rotation,
                             Transform* parent = nullptr);
    // Makes another copy of the template node the object came from (run-time changes are not copied).
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    // Deferred to the end of the frame (or `delay` scaled seconds later); twice is harmless.
    void Destroy(Object* object, float delay = 0.0f);
    // Immediately; for the few places that need it. Refused (with an error) while a hook, sequence
    // or delayed call of the object or of an object below it is running: use Destroy there.
    void DestroyNow(Object* object);
    // Roots kept across scene loads.
    void KeepAcrossScenes(SceneObject* object);

    // Active objects by name, or by path "Root/Child".
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    const std::vector<SceneObject*>& Roots() const { return _roots; }
    // Bumped whenever an object joins, leaves or moves in the tree, turns active or inactive, gains
    // or loses a component, a component is switched on or off, or a UI rectangle changes; a reader
    // that saw the same number has nothing of those to check again.
    uint64_t TreeVersion() const { return _treeVersion; }
    void MarkTreeChanged() { ++_treeVersion; }
    // Every component in the world in tree order.
    std::vector<Component*> AllComponents(bool includeInactive) const;

    // ---- scenes ("Scenes/<name>" templates)
    // Replaces the scene at the end of the frame; false when the scene does not exist.
    bool LoadScene(const std::string& name);
    // Loads in the background; the scene replaces the current one once activation is allowed.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    const std::string& ActiveSceneName() const { return _sceneName; }

    // ---- frame loop
    void Tick();
    const TimeState& Times() const { return _time; }
    // Drops the part of a physics step carried over from earlier frames, so the next step comes a
    // whole step from now. Frames replayed from here then meet the same physics steps however the
    // world got here (a replay in a world that has played before).
    void RestartPhysicsSteps() { _time.physicsAccumulator = 0.0; }
    void SetTimeScale(float scale);
    Clock& GetClock() const { return *_clock; }
    // The app leaving (true) or returning to (false) the foreground.
    void SetAppPaused(bool paused);
    bool AppPaused() const { return _paused; }

    // ---- systems
    template <typename T> T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        _systemsByType[typeid(T)] = system.get();
        _systems.push_back(std::move(system));
        return ref;
    }
    template <typename T> T* FindSystem() const {
        auto it = _systemsByType.find(typeid(T));
        return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <typename T> T& GetSystem() const { return *FindSystem<T>(); }

    // Sequences and delayed calls of this world's components.
    Scheduler& GetScheduler() { return _scheduler; }
    const Scheduler& GetScheduler() const { return _scheduler; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class TemplateInstantiator;
    friend class HookScope;
    struct PendingDestroy;
    // Execution order, then creation. Compares with a bare key too, so that a start round can keep
    // its place while the component it came from goes away.
    struct StartKey {
        int order = 0;
        uint64_t number = 0;
        auto operator<=>(const StartKey&) const = default;
    };
    struct ByStartKey {
        using is_transparent = void;
        static StartKey KeyOf(const Component* c);
        static StartKey KeyOf(const StartKey& key) { return key; }
        template <typename A, typename B> bool operator()(const A& a, const B& b) const {
            return KeyOf(a) < KeyOf(b);
        }
    };

    // Frame phases, in order.
    void AdvanceTime();
    void RunStarts();
    void RunPhysicsSteps();
    void RunFrameHooks(int which);
    void JoinAddedComponents();
    void Hook(Component& c);
    void Unhook(Component& c);
    void FlushDestroys();
    void PerformSceneLoad();

    void RegisterObject(SceneObject* object);
    // Frees the object itself (its subtree is freed by then); the last object takes its place.
    void ReleaseObject(SceneObject& object);
    void RegisterComponent(Component* component);
    void ChangeActivation(SceneObject& object, bool active);
    void CreateAndEnable(Component& c);
    void DisableComponent(Component& c);
    void MarkDestroying(Object& object);
    // Frees a scene object with its subtree, or a component, at once.
    void Free(Object& object);
    void DestroyTree(SceneObject& object);
    void DestroyComponent(Component& c);
    bool HookRunningIn(const Object& object) const;
    void ReplaceScene(const std::string& name, std::shared_ptr<const Template> scene);

    std::shared_ptr<Clock> _clock;
    TimeState _time;
    bool _paused = false;
    bool _ticking = false;
    std::string _sceneName;

    // Every object of the world, in no order; each knows its place, so freeing one costs O(1).
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _roots;
    // Per frame hook (physics step, frame, late frame), the enabled components that may still want
    // it, in execution order; one drops out once it turns out not to override the hook or the next
    // pass finds it disabled, and its entry is nulled when it is freed, so a pass costs nothing for
    // what is off.
    // Components enabled since the last pass wait in _added and join at the start of the next one.
    std::vector<Component*> _hookLists[3];
    std::vector<Ref<Component>> _added;
    bool _inHookPass = false;
    // Enabled components not started yet (OnEnable ran); one disabled meanwhile leaves it, so the
    // start phase costs nothing for components that are off.
    std::set<Component*, ByStartKey> _startable;
    uint64_t _nextComponentNumber = 0;
    uint64_t _treeVersion = 0;
    // Components whose code is on the stack (innermost last), for DestroyNow's refusal.
    std::vector<Ref<const Component>> _runningHooks;

    Scheduler _scheduler{_time};
    std::vector<PendingDestroy> _destroyQueue;
    std::shared_ptr<SceneLoad> _pendingScene;

    std::vector<std::unique_ptr<WorldSystem>> _systems;
    std::unordered_map<std::type_index, WorldSystem*> _systemsByType;
    World* _previous = nullptr;
};

// A scene load in progress; a sequence can wait for it.
class SceneLoad final : public AsyncOperation {
public:
    bool IsDone() const override { return done; }
    float Progress() const override { return done ? 1.0f : (loaded ? 0.9f : 0.0f); }
    // Held back until true; the engine swaps the scene at the end of the frame after it is set.
    bool allowSceneActivation = true;
    bool loaded = false;
    bool done = false;
    std::string name;
    std::shared_ptr<const Template> scene;
};

// Shortcuts on the current world.
inline SceneObject* Instantiate(const Template& tpl, Transform* parent = nullptr) {
    return World::Current().Instantiate(tpl, parent);
}
inline void Destroy(Object* object, float delay = 0.0f) {
    World::Current().Destroy(object, delay);
}

} // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <typename T> T* World::FindObjectOfType(bool includeInactive) const {
    for (Component* c : AllComponents(includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}
template <typename T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : AllComponents(includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}
} // namespace engine
