#pragma once
// The eleven effect pools: each an ObjectProvider with a static Instance set when it is created
// (the last one created wins). Their templates are set in the gameplay scene.

#include "core/actors/ObjectProvider.h"
#include "engine/core/Ref.h"

// Publishes the pool in Self::Instance when created.
template <typename Self> class SingletonPool : public ObjectProvider {
public:
    static inline engine::Ref<Self> Instance;

protected:
    void OnCreate() override {
        ObjectProvider::OnCreate();
        Instance = static_cast<Self*>(this);
    }
};

// Blood splash: enemies, mini-bosses, the character.
class FxBloodProvider : public SingletonPool<FxBloodProvider> {};
// Explosion: bombs and bomb throwers.
class FxBombProvider : public SingletonPool<FxBombProvider> {};
// Hit on an object: axes, wooden boxes and crates.
class FxHitObjectProvider : public SingletonPool<FxHitObjectProvider> {};
// Hit on an enemy at its death.
class FxHitProvider : public SingletonPool<FxHitProvider> {};
// Minus-one-star mark over the character in the special mode.
class FxMinusOneStar : public SingletonPool<FxMinusOneStar> {};
// Coin pick-up.
class FxMoneyProvider : public SingletonPool<FxMoneyProvider> {};
// Health pick-up.
class FxPizzaProvider : public SingletonPool<FxPizzaProvider> {};
// Hit on a shield.
class FxShieldHitProvider : public SingletonPool<FxShieldHitProvider> {};
// Web splash where the rope lands.
class FxSpiderWebProvider : public SingletonPool<FxSpiderWebProvider> {};
// Venom hit of the venom mini-boss.
class FxVenomHiyProvider : public SingletonPool<FxVenomHiyProvider> {};
// Coin object dropped by wooden boxes.
class MoneyProvider : public SingletonPool<MoneyProvider> {};

namespace engine {
class Registry;
}
// Registers the eleven pools and their static resets.
void RegisterEffectPools(engine::Registry& r);
