#pragma once
// The sizes an object asks for along an axis, combined from its layout elements: the elements with
// the highest priority that have an opinion decide, the largest value among them wins.

namespace engine {

class RectTransform;
class SceneObject;

class LayoutUtility {
public:
    static float MinSize(const RectTransform& rect, int axis);
    // Never below the minimum.
    static float PreferredSize(const RectTransform& rect, int axis);
    static float FlexibleSize(const RectTransform& rect, int axis);
    // Left out of its parent's layout group (inactive, or a LayoutElement says so).
    static bool IsIgnored(const RectTransform& rect);
};

} // namespace engine
