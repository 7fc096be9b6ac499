#pragma once
// The UI's place in the frame: at input time the current event system handles the pointer; after
// OnLateFrame the layout pass runs over the root canvases in which something it reads changed, and
// buttons refresh their tints. It also keeps the enabled canvases and answers which graphic is drawn
// where (the renderer's draw list and the raycast).

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Math.h"
#include "engine/ui/LayoutSnapshot.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class Selectable;
class World;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* rootCanvas = nullptr;
    int32_t sortingOrder = 0; // of the canvas that sorts this graphic
};

class UiSystem final : public WorldSystem {
public:
    explicit UiSystem(World& world) : _world(world) {}

    void OnInput() override;
    void OnLayout() override;

    EventSystem* CurrentEventSystem() const;
    // Enabled root canvases: camera and world-space ones first, then overlays, each by sorting order
    // and then hierarchy order.
    std::vector<Canvas*> RootCanvases() const;
    // Every enabled graphic on active objects of the enabled canvases, first drawn first.
    std::vector<UiDrawItem> DrawList() const;
    // The topmost graphic at a screen point that takes the pointer: a raycast target, with no
    // canvas group above it that lets the pointer through, on a screen-space canvas.
    Graphic* RaycastTop(Vec2 screen) const;

    // Kept by the components themselves as they are enabled and disabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddSelectable(Selectable& selectable);
    void RemoveSelectable(Selectable& selectable);
    void AddEventSystem(EventSystem& system);
    void RemoveEventSystem(EventSystem& system);

private:
    // A canvas and what its layout was last computed from; settled once a pass changed nothing,
    // after which the pass waits for a change.
    struct CanvasLayout {
        Ref<Canvas> canvas;
        LayoutSnapshot snapshot;
        bool settled = false;
        // Under another canvas, so laid out with its root; holds while the tree is unchanged.
        bool nested = false;
    };

    World& _world;
    std::vector<CanvasLayout> _canvases;
    std::vector<Ref<Selectable>> _selectables;
    std::vector<Ref<EventSystem>> _eventSystems;
    // The world's tree version when the last layout pass ended.
    uint64_t _seenTreeVersion = ~0ull;
};

} // namespace engine
