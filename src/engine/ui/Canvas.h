#pragma once
// The root of a UI tree, or a nested canvas that sorts its subtree on its own. Screen-space root
// canvases cover the screen; their size in canvas units is the screen's size over the scale factor
// of a CanvasScaler on the same object.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace engine {

class Registry;

enum class RenderMode {
    ScreenSpaceOverlay, // drawn over the scene
    ScreenSpaceCamera,  // drawn with the scene through a camera, covering the screen
    WorldSpace,         // a rectangle in the world (health bars); no pointer events
};

class Canvas final : public Component {
public:
    static void Register(Registry& r);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher draws later (on top) and takes the pointer first.
    int32_t sortingOrder = 0;
    // A nested canvas sorts with its own order instead of its parent's.
    bool overrideSorting = false;
    // For ScreenSpaceCamera and WorldSpace: the object with the camera.
    Ref<SceneObject> worldCamera;
    float planeDistance = 100.0f;

    // No enabled canvas above this one.
    bool IsRootCanvas() const;
    Canvas* ParentCanvas() const;
    Canvas* RootCanvas();
    // The canvas whose sorting order this one's graphics use (itself when root or overriding).
    const Canvas* SortingCanvas() const;
    int32_t EffectiveSortingOrder() const { return SortingCanvas()->sortingOrder; }
    // Canvas units to screen pixels; from the root's CanvasScaler, else 1.
    float ScaleFactor() const;
    Vec2 ScreenSizeInCanvasUnits() const;

    // The nearest enabled canvas on the object or above it.
    static Canvas* Of(const SceneObject& object);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
