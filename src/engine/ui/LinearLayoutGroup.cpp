/*
 * Measures children and places them one after another along the main axis, each on its own along
 * the cross axis. CalculateLayoutInput stores the totals for an axis and SetLayout divides the
 * actual rectangle by them, so an axis has to be measured before it is placed. Both go through
 * ChildSizes, which keeps them agreed on what a child asks for.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/core/Registry.h"
#include "engine/ui/LayoutDigest.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

#include <algorithm>

namespace engine {

void LinearLayoutGroup::Register(Registry& r) {
    ENGINE_COMPONENT(r, LinearLayoutGroup)
        .Base<LayoutGroup>()
        .Field("spacing", &LinearLayoutGroup::spacing)
        .Field("childControlWidth", &LinearLayoutGroup::childControlWidth)
        .Field("childControlHeight", &LinearLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
}

void LinearLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                   float& flexible) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (control) {
        min = LayoutUtility::MinSize(child, axis);
        preferred = LayoutUtility::PreferredSize(child, axis);
        flexible = LayoutUtility::FlexibleSize(child, axis);
    } else {
        // An uncontrolled child counts with its current size as both minimum and preferred. Force
        // expand below can still enlarge its cell, but the child itself is only moved.
        min = preferred = ui::Get(child.Size(), axis);
        flexible = 0.0f;
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void LinearLayoutGroup::CalculateLayoutInput(int axis) {
    LayoutGroup::CalculateLayoutInput(axis);
    const float pad = padding.Along(axis);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    const bool cross = IsCrossAxis(axis);
    for (RectTransform* child : Children()) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (cross) {
            // Only the largest child matters across the axis, so padding is added to each
            // candidate: padding 10 with minimums 30 and 50 gives 60.
            totalMin = std::max(totalMin, min + pad);
            totalPreferred = std::max(totalPreferred, preferred + pad);
            totalFlexible = std::max(totalFlexible, flexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after every child, so the last one is taken back: three children of 20
    // with spacing 5 reach 75, then 70. A group without children stays at its bare padding.
    if (!cross && !Children().empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

// A setting that affects measuring or placing has to be added here, or changing it would leave the
// digest as it was.
uint64_t LinearLayoutGroup::LayoutInputs() const {
    return BaseInputs()
        .Add(_vertical)
        .Add(spacing)
        .Add(childControlWidth)
        .Add(childControlHeight)
        .Add(childForceExpandWidth)
        .Add(childForceExpandHeight)
        .Value();
}

void LinearLayoutGroup::SetLayout(int axis) {
    const float size = ui::Get(Rect().Size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AnchorFraction(childAlignment, axis);
    const float inner = size - padding.Along(axis);

    if (IsCrossAxis(axis)) {
        for (RectTransform* child : Children()) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // A flexible child may fill the inner space, a rigid one stops at its preferred size.
            // The inner max keeps the upper bound from falling below the lower one, which clamp
            // requires. With size 100, padding 20, minimum 10 and preferred 40, a rigid child gets
            // 40 and a flexible one 80.
            float required = std::clamp(inner, min, std::max(min, flexible > 0.0f ? size : preferred));
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float inCell = (required - ui::Get(child->Size(), axis)) * alignment;
                SetChildPositionAlongAxis(*child, axis, start + inCell);
            }
        }
        return;
    }

    float position = padding.Start(axis);
    float flexibleShare = 0.0f;
    // Room beyond the preferred total is shared by flexible weight or, when no child is flexible,
    // left around the block as a whole. Size 200 with preferred 140 and weights 1 and 2 gives a
    // share of 20, so the children grow by 20 and 40.
    const float surplus = size - PreferredSize(axis);
    if (surplus > 0.0f) {
        if (FlexibleSize(axis) == 0.0f)
            position = StartOffset(axis, PreferredSize(axis) - padding.Along(axis));
        else
            flexibleShare = surplus / FlexibleSize(axis);
    }
    // Between the minimum and the preferred sizes when there is not room for all preferred sizes.
    float minToPreferred = 0.0f;
    // The test avoids dividing by zero when both totals are equal. Minimum 100, preferred 200 and
    // size 150 give 0.5, so each child lands halfway between its own two sizes. Below the minimum
    // the fraction stays 0 and the children run past the end.
    if (MinSize(axis) != PreferredSize(axis))
        minToPreferred = Mathf::Clamp01((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)));
    for (RectTransform* child : Children()) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        float cell = Mathf::LerpUnclamped(min, preferred, minToPreferred) + flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(*child, axis, position, cell);
        } else {
            float inCell = (cell - ui::Get(child->Size(), axis)) * alignment;
            SetChildPositionAlongAxis(*child, axis, position + inCell);
        }
        // Advances by the cell, not by the child's actual size, so an uncontrolled child smaller
        // than its cell does not pull the next one closer.
        position += cell + spacing;
    }
}

} // namespace engine
