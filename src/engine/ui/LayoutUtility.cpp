/*
 * Works out how much room a rectangle asks for along an axis by polling the layout elements on its
 * object. The size queries share one combining pass and differ in the value they read from each
 * element. Nothing is kept between calls, so each query walks the components again.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

template <typename Read> float Combine(const RectTransform& rect, float fallback, Read read) {
    float best = fallback;
    int bestPriority = -1 << 30;
    for (auto& c : rect.Owner().Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e) continue;
        float v = read(*e);
        // A negative value means no opinion, so the element drops out before its priority is
        // compared: a priority 5 element answering -1 does not hide a priority 1 element answering
        // 40.
        if (v < 0.0f) continue;
        int p = e->LayoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}

} // namespace

float LayoutUtility::MinSize(const RectTransform& rect, int axis) {
    return Combine(rect, 0.0f, [axis](const ILayoutElement& e) { return e.MinSize(axis); });
}

float LayoutUtility::PreferredSize(const RectTransform& rect, int axis) {
    float preferred = Combine(rect, 0.0f, [axis](const ILayoutElement& e) {
        // An element without a preferred size may still set the floor through its minimum.
        return std::max(e.MinSize(axis), e.PreferredSize(axis));
    });
    // Different elements may decide the two queries. A priority 2 element with preferred 30 and no
    // minimum beats a priority 1 element with minimum 50, and this lifts the result from 30 to 50.
    return std::max(preferred, MinSize(rect, axis));
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, int axis) {
    return Combine(rect, 0.0f, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); });
}

bool LayoutUtility::IsIgnored(const RectTransform& rect) {
    if (!rect.Owner().ActiveInHierarchy()) return true;
    for (auto& c : rect.Owner().Components()) {
        auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c.get());
        if (ignorer && c->IsActiveAndEnabled() && ignorer->IgnoreLayout()) return true;
    }
    return false;
}

} // namespace engine
