#pragma once
// Grants one kind of reward. Handler classes register as records implementing "IItemHandler"
// (RegisterItemHandler), which is how the item manager finds them by declared id or class name.

#include "engine/core/Registry.h"
#include "liveops/items/ItemClaimResult.h"
#include "liveops/items/TRXItemConfig.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace RerozEvavLiveOps::Models {

class IItemHandler {
public:
    virtual ~IItemHandler() = default;
    // The registry type id served; empty when unset.
    virtual std::string ItemId() const = 0;
    virtual bool CanHandle(const TRXItemConfig* trxItem) const = 0;
    virtual bool TryClaimItem(const TRXItemConfig& trxItem, ItemClaimResult& result) = 0;
    virtual bool IsItemAvailable(const TRXItemConfig& trxItem) const = 0;
    virtual std::optional<ItemDisplayInfo> GetDisplayInfo(const TRXItemConfig* trxItem) const = 0;
    virtual std::string DisplayItemAmount(int amount) const = 0;
    // The registered class name.
    virtual std::string ClassName() const = 0;
};

// Makes a handler of a registered class from the record the registry makes.
class ItemHandlerTypes {
public:
    using Cast = std::function<std::shared_ptr<IItemHandler>(std::shared_ptr<void>)>;
    static const Cast* Find(std::type_index type) {
        auto it = Casts().find(type);
        return it == Casts().end() ? nullptr : &it->second;
    }
    template <typename T> static void Add() {
        Casts()[typeid(T)] = [](std::shared_ptr<void> p) -> std::shared_ptr<IItemHandler> {
            return std::static_pointer_cast<T>(p);
        };
    }

private:
    static std::map<std::type_index, Cast>& Casts() {
        static std::map<std::type_index, Cast> casts;
        return casts;
    }
};

} // namespace RerozEvavLiveOps::Models

// Registers a handler class under its plain name, as implementing "IItemHandler".
#define REGISTER_ITEM_HANDLER(registry, Type)                                                                \
    do {                                                                                                     \
        ENGINE_RECORD(registry, Type).Implements("IItemHandler");                                            \
        ::RerozEvavLiveOps::Models::ItemHandlerTypes::Add<Type>();                                           \
    } while (false)
