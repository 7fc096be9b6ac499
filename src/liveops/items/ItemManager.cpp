/*
 * Routes claims and display requests to a handler and raises OnItemClaimed after a successful
 * grant. GetItemHandler picks the handler by the registry entry's type id or, without an entry, by
 * asking CanHandle in list order. Handlers made during a look-up are kept in itemHandlers, so
 * later look-ups reuse them; a default handler made on demand is held apart. The scan of declared
 * ids is shared by all managers, while registry and handler list belong to each one. The registry
 * has to be set before Initialize runs, because that creates handlers for its entries.
 */
#include "liveops/items/ItemManager.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "liveops/items/DefaultItemHandler.h"
#include "liveops/panels/RerozEvavLiveOpsConfig.h"
#include "liveops/panels/TarvoGuiManager.h"

#include <algorithm>

namespace RerozEvavLiveOps::ItemSystem {

std::mutex ItemManager::_lock;
engine::Ref<ItemManager> ItemManager::s_instance;

namespace {
// Folds ASCII letters only, whatever the locale, and leaves the bytes of other UTF-8 characters as
// they are.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return s;
}
} // namespace

void ItemManager::OnCreate() {
    std::lock_guard<std::mutex> guard(_lock);
    if (!s_instance) s_instance = this;
}

// Only the published manager withdraws itself; destroying a later one must not unpublish the
// first.
void ItemManager::OnDestroy() {
    std::lock_guard<std::mutex> guard(_lock);
    if (s_instance.Get() == this) s_instance = {};
}

void ItemManager::OnStart() {
    if (Instance() != this) return;
    // Settings, when found, replace a registry handed over earlier through SetRegistry; without
    // settings that registry stays.
    if (auto config = UI::TarvoGuiManager::LiveOpsConfig("ItemManager")) {
        _itemRegistry = config->itemRegistry;
        if (!_itemRegistry) engine::Log::Warning("[ItemManager] The live-ops settings name no item registry");
    }
    // Runs even when no registry was found, because it also switches registry handling off in that
    // case.
    Initialize();
}

void ItemManager::SetRegistry(std::shared_ptr<const ItemRegistry> registry) {
    _itemRegistry = std::move(registry);
    Initialize();
}

void ItemManager::Initialize() {
    // Set afresh on every run, so an earlier SetRegistryHandling(false) does not survive a new
    // registry.
    useRegistryHandling = _itemRegistry != nullptr;
    if (!_itemRegistry) return;
    for (const ItemRegistryEntry& entry : _itemRegistry->RegisteredItems()) {
        if (!entry.IsValid()) continue;
        // The look-up may answer with a default handler that is not in itemHandlers; the loop
        // below then finds no match and registers nothing.
        IItemHandler* handler = CreateHandlerForItemEntry(&entry);
        // The configured list already holds it when the look-up made it; registering again keeps one.
        for (auto& h : itemHandlers)
            if (h.get() == handler) {
                // h is copied into the call, which keeps the handler alive, and the call may erase
                // from itemHandlers, so the loop must stop right after it.
                RegisterCustomHandler(&entry, h);
                break;
            }
    }
}

// The requested item is copied to actual before any check, so after a refusal the caller holds
// that item, not an empty one. Only a null item leaves actual untouched.
bool ItemManager::TryClaimSingleItem(const TRXItemConfig* trxItem, TRXItemConfig& actual) {
    if (trxItem) actual = *trxItem;
    if (!trxItem || !trxItem->IsValid()) return false;
    IItemHandler* handler = GetItemHandler(trxItem);
    if (!handler) {
        engine::Log::Warning("[ItemManager] No handler for ", trxItem->ItemId(), "; nothing granted");
        return false;
    }
    Models::ItemClaimResult result;
    if (!handler->TryClaimItem(*trxItem, result) || !result.Success) return false;
    // A handler may leave this empty, and the requested item then stands as the granted one. The
    // event comes last so that listeners get a backup if one took its place.
    if (result.ActualTrxItemGranted) actual = *result.ActualTrxItemGranted;
    OnItemClaimed.Raise(actual);
    return true;
}

// Without a handler the item counts as available.
bool ItemManager::IsItemAvailable(const TRXItemConfig& trxItem) {
    IItemHandler* handler = GetItemHandler(&trxItem);
    return handler ? handler->IsItemAvailable(trxItem) : true;
}

ItemDisplayInfo ItemManager::GetItemDisplayInfo(const TRXItemConfig& trxItem) {
    if (IItemHandler* handler = GetItemHandler(&trxItem))
        if (auto info = handler->GetDisplayInfo(&trxItem)) return *info;
    return ItemDisplayInfo(trxItem.DisplayName(), trxItem.Description(), std::to_string(trxItem.amount),
                           false);
}

std::string ItemManager::GetItemDisplayAmount(const TRXItemConfig& trxItem, int amount) {
    if (IItemHandler* handler = GetItemHandler(&trxItem)) {
        std::string text = handler->DisplayItemAmount(amount);
        // An empty text from the handler also falls through to the plain form.
        if (!text.empty()) return text;
    }
    return "x" + std::to_string(trxItem.amount);
}

// With a registry entry the answer is never null, because the id look-up ends at the default
// handler. Without one, the first handler that accepts the item wins, so a catch-all handler
// placed early in the list hides those after it.
IItemHandler* ItemManager::GetItemHandler(const TRXItemConfig* trxItem) {
    if (useRegistryHandling && _itemRegistry && trxItem)
        if (const ItemRegistryEntry* entry = _itemRegistry->GetItem(trxItem->registryItemId))
            return GetItemHandlerByItemId(entry->itemTypeId);
    for (auto& handler : itemHandlers)
        if (handler && handler->CanHandle(trxItem)) return handler.get();
    return nullptr;
}

// The result stays owned by this manager. Ids are compared without case here, although the
// registry matches its own ids exactly.
IItemHandler* ItemManager::GetItemHandlerByItemId(const std::string& itemId) {
    if (itemId.empty()) return GetDefaultHandler();
    const std::string key = Lower(itemId);
    for (auto& handler : itemHandlers)
        if (handler && !handler->ItemId().empty() && Lower(handler->ItemId()) == key) return handler.get();
    ScanAllHandlerTypes();
    if (auto it = handlerTypeLookup.find(key); it != handlerTypeLookup.end())
        if (auto made = Create(*it->second)) return Append(std::move(made));
    // Must come before the class search, which would otherwise make and append another instance on
    // each look-up.
    if (auto it = _createdByClassName.find(key); it != _createdByClassName.end()) return it->second;
    for (const engine::TypeInfo* type : engine::Registry::Instance().Implementing("IItemHandler")) {
        // Both sides are lower-cased, so the id "Hammer" gives "hammerhandler" and matches a class
        // named HammerHandler.
        if (Lower(type->name) != key + "handler") continue;
        if (auto made = Create(*type)) {
            IItemHandler* handler = Append(std::move(made));
            _createdByClassName[key] = handler;
            return handler;
        }
    }
    return GetDefaultHandler();
}

// The cast also accepts derived classes, so a configured specialised default is preferred over a
// new one. The choice is kept, and handlers added later do not replace it.
IItemHandler* ItemManager::GetDefaultHandler() {
    if (defaultHandler) return defaultHandler.get();
    for (auto& handler : itemHandlers)
        if (std::dynamic_pointer_cast<Models::DefaultItemHandler>(handler)) {
            defaultHandler = handler;
            return handler.get();
        }
    defaultHandler = std::make_shared<Models::DefaultItemHandler>();
    return defaultHandler.get();
}

IItemHandler* ItemManager::CreateHandlerForItemEntry(const ItemRegistryEntry* entry) {
    if (!entry || entry->itemTypeId.empty()) return GetDefaultHandler();
    ScanAllHandlerTypes();
    return GetItemHandlerByItemId(entry->itemTypeId);
}

// The registry makes an untyped record; only the cast stored for that exact class can turn it into
// a handler. A class lacking either part gives null and a warning.
std::shared_ptr<IItemHandler> ItemManager::Create(const engine::TypeInfo& type) {
    const auto* cast = Models::ItemHandlerTypes::Find(type.type);
    if (!cast || !type.makeRecord) {
        engine::Log::Warning("[ItemManager] Handler class ", type.name, " cannot be made");
        return nullptr;
    }
    return (*cast)(type.makeRecord());
}

IItemHandler* ItemManager::Append(std::shared_ptr<IItemHandler> handler) {
    itemHandlers.push_back(std::move(handler));
    return itemHandlers.back().get();
}

// Makes one throwaway instance of each class to ask for its id. It runs once, so classes
// registered afterwards are not looked up by id. Classes with an empty id are left to the
// class-name rule.
void ItemManager::ScanAllHandlerTypes() {
    if (handlerTypesScanned) return;
    handlerTypesScanned = true;
    for (const engine::TypeInfo* type : engine::Registry::Instance().Implementing("IItemHandler")) {
        auto handler = Create(*type);
        if (!handler) continue;
        const std::string id = handler->ItemId();
        if (!id.empty()) handlerTypeLookup.emplace(Lower(id), type);
    }
}

void ItemManager::RegisterCustomHandler(const ItemRegistryEntry* itemEntry,
                                        std::shared_ptr<IItemHandler> customHandler) {
    if (!customHandler || !itemEntry || !itemEntry->IsValid()) return;
    RegisterCustomHandler(itemEntry->itemTypeId, std::move(customHandler));
}

void ItemManager::RegisterCustomHandler(const std::string& itemType, std::shared_ptr<IItemHandler> handler) {
    if (!handler || itemType.empty()) return;
    const std::string key = Lower(itemType);
    // Other handlers of this id leave the list, which may destroy them, so raw pointers from
    // earlier look-ups should not be kept across a registration. The handler being registered is
    // spared, and the check below stops it from being listed twice.
    std::erase_if(itemHandlers, [&](const std::shared_ptr<IItemHandler>& h) {
        return h && h != handler && Lower(h->ItemId()) == key;
    });
    if (std::find(itemHandlers.begin(), itemHandlers.end(), handler) == itemHandlers.end())
        itemHandlers.push_back(std::move(handler));
}

// Handling cannot be enabled while no registry is set.
void ItemManager::SetRegistryHandling(bool enabled) {
    useRegistryHandling = enabled && _itemRegistry != nullptr;
}

// Not a passive query: the look-up may create a handler. "Configured" means present in
// itemHandlers, which includes those appended by a look-up.
std::string ItemManager::GetHandlerInfo(const TRXItemConfig* trxItem) {
    IItemHandler* handler = GetItemHandler(trxItem);
    if (!handler) return "No handler found";
    const bool configured =
        std::any_of(itemHandlers.begin(), itemHandlers.end(),
                    [&](const std::shared_ptr<IItemHandler>& h) { return h.get() == handler; });
    return handler->ClassName() + " (" + (configured ? "Configured" : "Created") + ")";
}

std::string ItemManager::GetItemHandlingInfo() const {
    std::string text;
    if (useRegistryHandling && _itemRegistry)
        text += "ItemRegistry: " + std::to_string(_itemRegistry->RegisteredItems().size()) + " items\n";
    if (!itemHandlers.empty()) text += "Configured handlers: " + std::to_string(itemHandlers.size()) + "\n";
    text += "Default handler: " + (defaultHandler ? defaultHandler->ClassName() : std::string("Not created"));
    return text;
}

void ItemManager::Register(engine::Registry& r) {
    // The reset drops the published manager and all listeners; the scanned handler types stay.
    engine::StaticState::AddReset("ItemManager", [] {
        s_instance = {};
        OnItemClaimed.Clear();
    });
    ENGINE_COMPONENT(r, ItemManager).Order(-50);
}

} // namespace RerozEvavLiveOps::ItemSystem
