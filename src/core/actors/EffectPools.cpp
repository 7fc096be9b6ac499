#include "core/actors/EffectPools.h"

#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"

namespace {
template <typename Pool> void RegisterPool(engine::Registry& r, const char* name) {
    r.Component<Pool>(name).template Base<ObjectProvider>();
    engine::StaticState::AddReset(name, [] { Pool::Instance.Reset(); });
}
} // namespace

void RegisterEffectPools(engine::Registry& r) {
    RegisterPool<FxBloodProvider>(r, "FxBloodProvider");
    RegisterPool<FxBombProvider>(r, "FxBombProvider");
    RegisterPool<FxHitObjectProvider>(r, "FxHitObjectProvider");
    RegisterPool<FxHitProvider>(r, "FxHitProvider");
    RegisterPool<FxMinusOneStar>(r, "FxMinusOneStar");
    RegisterPool<FxMoneyProvider>(r, "FxMoneyProvider");
    RegisterPool<FxPizzaProvider>(r, "FxPizzaProvider");
    RegisterPool<FxShieldHitProvider>(r, "FxShieldHitProvider");
    RegisterPool<FxSpiderWebProvider>(r, "FxSpiderWebProvider");
    RegisterPool<FxVenomHiyProvider>(r, "FxVenomHiyProvider");
    RegisterPool<MoneyProvider>(r, "MoneyProvider");
}
