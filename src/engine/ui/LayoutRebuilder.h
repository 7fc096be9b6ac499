#pragma once
// The layout pass: for x and then y, the layout elements of a tree report their sizes bottom-up
// and the controllers (fitters, then layout groups) set sizes and positions top-down; at the end
// every rectangle writes its pivot into its Transform. The UI system runs it over every root
// canvas once a frame, after OnLateFrame; code that needs final rectangles sooner forces it.

namespace engine {

class RectTransform;
class World;

class LayoutRebuilder {
public:
    // Lays out the subtree of `root` at once.
    static void ForceRebuild(RectTransform& root);
    // Lays out every enabled root canvas of the world.
    static void RebuildAll(World& world);
};

} // namespace engine
