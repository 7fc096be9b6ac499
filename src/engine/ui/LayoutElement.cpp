/*
 * Exposes the authored size overrides to templates and digests them, so that editing one at run
 * time is noticed by the layout pass.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Registry.h"
#include "engine/ui/LayoutDigest.h"

namespace engine {

void LayoutElement::Register(Registry& r) {
    ENGINE_COMPONENT(r, LayoutElement)
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
}

// Covers each value the layout getters return. A new field that affects layout must be added here
// too, or changing it alone would leave the digest equal and the old layout in place.
uint64_t LayoutElement::LayoutInputs() const {
    return LayoutDigest()
        .Add(ignoreLayout)
        .Add(minWidth)
        .Add(minHeight)
        .Add(preferredWidth)
        .Add(preferredHeight)
        .Add(flexibleWidth)
        .Add(flexibleHeight)
        .Add(layoutPriority)
        .Value();
}

} // namespace engine
