#pragma once
// The appearances pushed on one on-screen ad facade, the most recent on top. A pop removes only the
// most recently pushed appearance of its owner, so an owner that pushed twice needs two pops.

#include "foundation/ads/facades/AdAppearance.h"

#include <cstddef>
#include <vector>

namespace RerozevavFoundation::Ads {

class AdAppearanceStack {
public:
    void Push(AdAppearance appearance) { _items.push_back(std::move(appearance)); }
    // False when the owner has no appearance here (or is null).
    bool Pop(const engine::SceneObject* ownerObject);
    void Clear() { _items.clear(); }

    // The most recently pushed appearance, or null when the stack is empty.
    const AdAppearance* Top() const { return _items.empty() ? nullptr : &_items.back(); }
    bool Empty() const { return _items.empty(); }
    std::size_t Count() const { return _items.size(); }
    // Bottom first.
    const std::vector<AdAppearance>& Items() const { return _items; }

private:
    std::vector<AdAppearance> _items;
};

} // namespace RerozevavFoundation::Ads
