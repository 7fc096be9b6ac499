/*
 * Registers the effect pools and ties each one's static Instance to the engine's static reset.
 * Without that reset a reference to a pool could outlast the state it came from.
 */
#include "core/actors/EffectPools.h"

#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"

namespace {
// Each instantiation makes its own captureless reset function, which clears just that pool's
// Instance. Pools derive through SingletonPool, but ObjectProvider is the base the registry is
// told about.
template <typename Pool> void RegisterPool(engine::TypeBuilder<Pool> pool) {
    pool.template Base<ObjectProvider>();
    engine::StaticState::AddReset(pool.Name(), [] { Pool::Instance.Reset(); });
}
} // namespace

void RegisterEffectPools(engine::Registry& r) {
    RegisterPool(ENGINE_COMPONENT(r, FxBloodProvider));
    RegisterPool(ENGINE_COMPONENT(r, FxBombProvider));
    RegisterPool(ENGINE_COMPONENT(r, FxHitObjectProvider));
    RegisterPool(ENGINE_COMPONENT(r, FxHitProvider));
    RegisterPool(ENGINE_COMPONENT(r, FxMinusOneStar));
    RegisterPool(ENGINE_COMPONENT(r, FxMoneyProvider));
    RegisterPool(ENGINE_COMPONENT(r, FxPizzaProvider));
    RegisterPool(ENGINE_COMPONENT(r, FxShieldHitProvider));
    RegisterPool(ENGINE_COMPONENT(r, FxSpiderWebProvider));
    RegisterPool(ENGINE_COMPONENT(r, FxVenomHiyProvider));
    RegisterPool(ENGINE_COMPONENT(r, MoneyProvider));
}
