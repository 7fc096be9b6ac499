#pragma once
// What the layout of one canvas was computed from, so a frame can tell whether anything the layout
// pass reads has changed since it was taken: for each rectangle of the tree its own values (a move
// made through its Transform included, except the root's own place, which moves the whole tree and
// nothing in it), which children it has and which of them are active, which
// components it has and which are enabled, and the settings of its layout components; for the root
// also its size, which the screen and the canvas scaler give it.

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class ILayoutController;
class ILayoutElement;
class RectTransform;

class LayoutSnapshot {
public:
    // Records the tree under `root` (the rectangles the layout pass reaches) as it stands.
    void Take(RectTransform& root);
    // Whether the tree it was taken from still reads the same; false when never taken. With
    // `treeUnchanged` (the world's tree version is the one seen when it was taken) only what the
    // version does not cover is read again: the root's size and the layout components' settings.
    bool Holds(bool treeUnchanged = false) const;
    bool operator==(const LayoutSnapshot& other) const;

private:
    struct Node {
        Ref<RectTransform> rect;
        uint64_t digest = 0;
        uint32_t firstPart = 0;
        uint32_t parts = 0;
    };
    // A layout component of a node; either side, as it implements them.
    struct Part {
        const ILayoutElement* element = nullptr;
        const ILayoutController* controller = nullptr;
        uint64_t digest = 0;
    };
    void Add(RectTransform& rect, bool root);
    static uint64_t NodeDigest(const RectTransform& rect, bool root);
    static uint64_t PartDigest(const Part& part);

    std::vector<Node> _nodes;
    std::vector<Part> _parts;
};

} // namespace engine
