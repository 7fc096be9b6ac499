#pragma once
// Grants rewards through item handlers. A handler is found by the item's registry type id: a
// configured handler of that id, then a registered handler class declaring it, then a registered
// class named after it (made once and kept), then the default handler. The first manager made is
// published; later ones stay alive and do nothing of their own.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "liveops/items/IItemHandler.h"
#include "liveops/items/ItemRegistry.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace RerozEvavLiveOps::ItemSystem {

using Models::IItemHandler;
using Models::ItemDisplayInfo;
using Models::ItemRegistry;
using Models::ItemRegistryEntry;
using Models::TRXItemConfig;

class ItemManager : public engine::Component {
public:
    static ItemManager* Instance() { return s_instance.Get(); }
    // Raised with the item actually granted by every successful claim.
    static inline engine::Event<const TRXItemConfig&> OnItemClaimed;

    std::vector<std::shared_ptr<IItemHandler>> itemHandlers;
    bool useRegistryHandling = true;

    // False, with nothing raised, for an invalid item, a refused claim or no handler at all.
    bool TryClaimSingleItem(const TRXItemConfig* trxItem, TRXItemConfig& actualTrxItemGranted);
    bool IsItemAvailable(const TRXItemConfig& trxItem);
    ItemDisplayInfo GetItemDisplayInfo(const TRXItemConfig& trxItem);
    // The handler's text for `amount`; "x{the item's own amount}" without a handler.
    std::string GetItemDisplayAmount(const TRXItemConfig& trxItem, int amount);
    IItemHandler* GetItemHandler(const TRXItemConfig* trxItem);
    IItemHandler* GetItemHandlerByItemId(const std::string& itemId);
    IItemHandler* GetDefaultHandler();
    IItemHandler* CreateHandlerForItemEntry(const ItemRegistryEntry* entry);
    static void ScanAllHandlerTypes();
    void RegisterCustomHandler(const ItemRegistryEntry* itemEntry,
                               std::shared_ptr<IItemHandler> customHandler);
    void RegisterCustomHandler(const std::string& itemType, std::shared_ptr<IItemHandler> handler);
    void SetRegistryHandling(bool enabled);
    const ItemRegistry* Registry() const { return _itemRegistry.get(); }
    // For hosts and tests that hand the manager a registry of their own.
    void SetRegistry(std::shared_ptr<const ItemRegistry> registry);
    std::string GetHandlerInfo(const TRXItemConfig* trxItem);
    std::string GetItemHandlingInfo() const;

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Initialize();
    static std::shared_ptr<IItemHandler> Create(const engine::TypeInfo& type);
    IItemHandler* Append(std::shared_ptr<IItemHandler> handler);

    static std::mutex _lock;
    static engine::Ref<ItemManager> s_instance;
    static inline bool handlerTypesScanned = false;
    // Lower-cased declared id -> handler class (the first scanned for an id).
    static inline std::map<std::string, const engine::TypeInfo*> handlerTypeLookup;

    std::shared_ptr<const ItemRegistry> _itemRegistry;
    std::shared_ptr<IItemHandler> defaultHandler;
    // Handlers made by the class-name rule, by lower-cased id: they declare no id of their own, so
    // the id rule never finds them again.
    std::map<std::string, IItemHandler*> _createdByClassName;
};

} // namespace RerozEvavLiveOps::ItemSystem
