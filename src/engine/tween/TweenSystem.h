#pragma once
// The tween engine of a world. The frame loop steps it once a frame in its tween phase (after the
// animators, before OnLateFrame). Tweens run in scaled time unless set to unscaled time.
//
// Every tween may have a target: the object (scene object or component) it animates. A tween
// whose target (or a linked object) is destroyed ends quietly: no callback runs and nothing is
// logged. KillAll(target) stops every tween of a target, timelines that animate it included.
//
// Shortcuts on a Transform target its scene object. Anything else is animated through To():
//
//   tweens.To<float>(image, [image] { return image->fillAmount; },
//                    [image](float v) { image->fillAmount = v; }, 1.0f, 0.3f);

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTimeline.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Transform;
class World;
class TweenPool;

// How a rotation given as Euler angles is reached.
enum class RotateMode {
    Shortest, // the shortest turn to the end rotation
    Full,     // each Euler angle runs from its current reading to the given one, full turns included
};

class TweenSystem final : public WorldSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The world's tween system (installed with the engine systems).
    static TweenSystem& Of(World& world);
    static TweenSystem& Current();

    // Animates a value from its reading when the tween starts to `end`. `target` may be empty
    // for a value that belongs to no object.
    template <typename T>
    Tween To(Ref<Object> target, std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        return Add(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end), target,
                   duration);
    }
    // Calls `onValue` with a value running from `from` to `to`.
    Tween Float(Ref<Object> target, float from, float to, float duration, std::function<void(float)> onValue);

    Tween Move(Transform& transform, const Vec3& end, float duration);
    Tween LocalMove(Transform& transform, const Vec3& end, float duration);
    Tween Rotate(Transform& transform, const Vec3& eulerEnd, float duration,
                 RotateMode mode = RotateMode::Shortest);
    Tween Rotate(Transform& transform, const Quat& end, float duration);
    Tween LocalRotate(Transform& transform, const Vec3& eulerEnd, float duration,
                      RotateMode mode = RotateMode::Shortest);
    Tween LocalRotate(Transform& transform, const Quat& end, float duration);
    Tween Scale(Transform& transform, const Vec3& end, float duration);
    Tween Scale(Transform& transform, float end, float duration) {
        return Scale(transform, {end, end, end}, duration);
    }
    // Moves to the world position `end` in `count` hops that rise `power` above the straight path.
    Tween Jump(Transform& transform, const Vec3& end, float power, int count, float duration);

    // An empty timeline; fill it in the same frame.
    TweenTimeline NewTimeline();

    // Kills every tween whose target is `target`, and every timeline that animates it; returns how
    // many ended. With `complete` each first jumps to its end.
    int KillAll(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    // Top-level tweens and timelines still running.
    int ActiveCount() const;
    // Makes room in advance; there is no upper limit.
    void Reserve(int tweens, int timelines);

    void OnTween() override;

private:
    Tween Add(std::unique_ptr<TweenCore> tween, const Ref<Object>& target, float duration);

    World& _world;
    std::shared_ptr<TweenPool> _pool;
};

} // namespace engine
