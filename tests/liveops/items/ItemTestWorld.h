#pragma once
// The live-ops world with a started item manager holding the authored item registry
// (assets/LiveOps/ItemRegistry.json, through the root settings).

#include "liveops/LiveOpsTestWorld.h"

#include "liveops/items/ItemManager.h"

class ItemTestWorld : public LiveOpsTestWorld {
protected:
    using ItemManager = RerozEvavLiveOps::ItemSystem::ItemManager;
    using TRXItemConfig = RerozEvavLiveOps::Models::TRXItemConfig;

    void SetUp() override {
        LiveOpsTestWorld::SetUp();
        items = world().CreateObject("ItemManager")->AddComponent<ItemManager>();
        StepFrames(1);
        ASSERT_NE(items->Registry(), nullptr);
    }
    ItemManager* items = nullptr;
};
