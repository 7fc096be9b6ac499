/*
 * Sets the object's rectangle, one axis per SetLayout call, to the size LayoutUtility reports.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Registry.h"
#include "engine/ui/LayoutDigest.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Register(Registry& r) {
    ENGINE_ENUM(r, FitMode, Unconstrained, MinSize, PreferredSize);
    ENGINE_COMPONENT(r, ContentSizeFitter)
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

uint64_t ContentSizeFitter::LayoutInputs() const {
    // Takes in both settings that SetLayout reads from this component; a new setting that affects
    // the size belongs here too.
    return LayoutDigest().Add(static_cast<int>(horizontalFit)).Add(static_cast<int>(verticalFit)).Value();
}

void ContentSizeFitter::OnCreate() {
    RectTransform::Ensure(Owner());
}

void ContentSizeFitter::SetLayout(int axis) {
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    // Leaves the size on this axis as it is, so one axis can fit while the other is set by hand.
    if (fit == FitMode::Unconstrained) return;
    RectTransform& rt = RectTransform::Ensure(Owner());
    float size =
        fit == FitMode::MinSize ? LayoutUtility::MinSize(rt, axis) : LayoutUtility::PreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis, size);
}

} // namespace engine
