/*
 * Runs the layout pass over one subtree or over the root canvases. The rectangles are collected
 * once, parents first, and that list is walked backwards to gather sizes and forwards to apply
 * them. Components are reached through their layout interfaces, so a new kind of element or group
 * needs no change here.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <vector>

namespace engine {

namespace {

// The active rectangles of the subtree, parents before children.
void Collect(RectTransform& rt, std::vector<RectTransform*>& out) {
    // Adding a parent before its children is what lets the reversed list visit children first.
    out.push_back(&rt);
    for (Transform* t : rt.GetTransform().Children()) {
        SceneObject& child = t->Owner();
        if (!child.ActiveInHierarchy() || child.IsDestroying()) continue;
        // A child without a RectTransform ends the walk there, so rectangles deeper below it are
        // not laid out.
        if (auto* crt = child.GetComponent<RectTransform>()) Collect(*crt, out);
    }
}

template <typename I, typename F> void ForEach(RectTransform& rt, F&& f) {
    for (auto& c : rt.Owner().Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* i = dynamic_cast<I*>(c.get())) GuardedCall(*c, "layout", [&] { f(*i); });
    }
}

} // namespace

void LayoutRebuilder::ForceRebuild(RectTransform& root) {
    if (!root.Owner().ActiveInHierarchy()) return;
    std::vector<RectTransform*> nodes;
    Collect(root, nodes);
    // One axis is finished for the whole tree before the next begins, so wrapped content can
    // compute its height from a final width.
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            ForEach<ILayoutElement>(**it, [axis](ILayoutElement& e) { e.CalculateLayoutInput(axis); });
        for (RectTransform* rt : nodes) {
            // Fitters settle the object's own size before its group divides that size among the
            // children.
            ForEach<ILayoutSelfController>(*rt, [axis](ILayoutSelfController& c) { c.SetLayout(axis); });
            ForEach<ILayoutController>(*rt, [axis](ILayoutController& c) {
                if (!dynamic_cast<ILayoutSelfController*>(&c)) c.SetLayout(axis);
            });
        }
    }
    for (RectTransform* rt : nodes)
        rt->SyncTransform();
}

void LayoutRebuilder::RebuildAll(World& world) {
    auto* ui = world.FindSystem<UiSystem>();
    if (!ui) return;
    for (Canvas* canvas : ui->RootCanvases())
        if (auto* rt = canvas->Owner().GetComponent<RectTransform>()) ForceRebuild(*rt);
}

} // namespace engine
