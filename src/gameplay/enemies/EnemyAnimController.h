#pragma once
// The enemies' animation wrapper: relays animation events of the clips to the kind's handlers and
// blocks every clip while the enemy stands on nothing.

#include "core/actors/BaseAnimController.h"
#include "engine/core/Event.h"

class EnemyAnimController : public BaseAnimController {
public:
    engine::Event<> ChangeFaceDirection;
    engine::Event<> ChangeBodyDirection;
    engine::Event<> OnTakeDamage;
    // Set while the enemy stands on nothing; blocks every clip.
    bool Fall = false;

    // Animation-event targets.
    void EventFlipFace();
    void EventFlipBody();
    void EventTakeDamage();

    void CrossFade(const std::string& anim, float speed = 1.0f, float normalizedTransitionDuration = 0.1f,
                   int layer = 0, float normalizedTimeOffset = 0.0f,
                   float normalizedTransitionTime = 0.0f) override;
    // The animator's actual state, which authored transitions may have changed since the last
    // cross-fade; empty without an animator.
    std::string AnimatorState() const;
    // Play(anim, 0, 0, speed) unless Fall is set.
    void PlayAnim(const std::string& anim, float speed);

    static void Register(engine::Registry& r);
};
