/*
 * Finds an owner's newest appearance by searching from the top down.
 */
#include "foundation/ads/facades/AdAppearanceStack.h"

namespace RerozevavFoundation::Ads {

bool AdAppearanceStack::Pop(const engine::SceneObject* ownerObject) {
    if (!ownerObject) return false;
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->ownerObject == ownerObject) {
            // A reverse iterator's base lies one element further on, so stepping once first makes
            // the base point at the match itself.
            _items.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

} // namespace RerozevavFoundation::Ads
