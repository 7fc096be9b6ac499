/*
 * Remembers digests of what a layout pass reads, so a later check can tell whether running it
 * again could matter. Take walks the tree and fills two flat lists: nodes, and the layout
 * components belonging to them. Holds recomputes the digests against the live tree and stops at
 * the first difference, while the equality operator compares two recorded snapshots without
 * touching the tree.
 */
#include "engine/ui/LayoutSnapshot.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutDigest.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Packs the slot into the high half and the generation into the low half: slot 3, generation 2
// becomes 0x0000000300000002. The cast must precede the shift, or the slot's bits could be lost.
void AddIdentity(LayoutDigest& d, const Object& o) {
    d.Add(static_cast<uint64_t>(o.Slot()) << 32 | o.Generation());
}

} // namespace

void LayoutSnapshot::Take(RectTransform& root) {
    _nodes.clear();
    _parts.clear();
    Add(root, true);
}

// The same rectangles, in the same order, as the layout pass collects.
void LayoutSnapshot::Add(RectTransform& rect, bool root) {
    Node node;
    node.rect = &rect;
    node.digest = NodeDigest(rect, root);
    // A node's parts lie in one unbroken run starting here, which works because they are all added
    // before the recursion into the children.
    node.firstPart = static_cast<uint32_t>(_parts.size());
    for (auto& component : rect.Owner().Components()) {
        Part part;
        part.element = dynamic_cast<const ILayoutElement*>(component.get());
        // A layout group is both element and controller; it is recorded once, as an element, since
        // one LayoutInputs override serves both interfaces.
        if (!part.element) part.controller = dynamic_cast<const ILayoutController*>(component.get());
        if (!part.element && !part.controller) continue;
        part.digest = PartDigest(part);
        _parts.push_back(part);
    }
    node.parts = static_cast<uint32_t>(_parts.size()) - node.firstPart;
    _nodes.push_back(node);
    for (Transform* t : rect.GetTransform().Children()) {
        SceneObject& child = t->Owner();
        if (!child.ActiveInHierarchy() || child.IsDestroying()) continue;
        if (auto* childRect = child.GetComponent<RectTransform>()) Add(*childRect, false);
    }
}

uint64_t LayoutSnapshot::NodeDigest(const RectTransform& rect, bool root) {
    LayoutDigest d;
    d.Add(rect.LayoutInputs(root));
    const SceneObject& object = rect.Owner();
    // Identities rather than addresses: a component or child made in a freed one's place differs.
    for (auto& component : object.Components()) {
        AddIdentity(d, *component);
        d.Add(component->Enabled());
    }
    for (const Transform* t : rect.GetTransform().Children()) {
        const SceneObject& child = t->Owner();
        AddIdentity(d, child);
        d.Add(child.ActiveInHierarchy()).Add(child.IsDestroying());
    }
    // The root's size and parent can change from outside the recorded tree, so they count as
    // inputs here.
    if (root) d.Add(rect.GetTransform().Parent()).Add(rect.Size());
    return d.Value();
}

uint64_t LayoutSnapshot::PartDigest(const Part& part) {
    return part.element ? part.element->LayoutInputs() : part.controller->LayoutInputs();
}

// Passing true is a promise by the caller. Parts are plain pointers, and the short path calls them
// without checking that their components still exist, so a wrong promise could reach a destroyed
// component.
bool LayoutSnapshot::Holds(bool treeUnchanged) const {
    // A snapshot that was never taken does not hold, which makes the first check fail.
    if (_nodes.empty()) return false;
    if (treeUnchanged) {
        // No rectangle, object or component changed, so every recorded one is still there.
        const RectTransform* root = _nodes.front().rect.Get();
        if (!root || NodeDigest(*root, true) != _nodes.front().digest) return false;
        for (const Part& part : _parts)
            if (PartDigest(part) != part.digest) return false;
        return true;
    }
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Node& node = _nodes[i];
        const RectTransform* rect = node.rect.Get();
        // Index 0 is the root because Take adds it first; it must be digested with the same flag
        // as when recorded, or it would never match.
        if (!rect || NodeDigest(*rect, i == 0) != node.digest) return false;
        // The node's components are the ones recorded, so its parts are still there to ask.
        for (uint32_t p = node.firstPart; p < node.firstPart + node.parts; ++p)
            if (PartDigest(_parts[p]) != _parts[p].digest) return false;
    }
    return true;
}

bool LayoutSnapshot::operator==(const LayoutSnapshot& other) const {
    // Equal counts come first, as the loops below index both snapshots by this one's sizes.
    if (_nodes.size() != other._nodes.size() || _parts.size() != other._parts.size()) return false;
    for (size_t i = 0; i < _nodes.size(); ++i)
        if (_nodes[i].rect != other._nodes[i].rect || _nodes[i].digest != other._nodes[i].digest)
            return false;
    // Part pointers need no comparison: the node digests already cover the identity of each
    // component.
    for (size_t i = 0; i < _parts.size(); ++i)
        if (_parts[i].digest != other._parts[i].digest) return false;
    return true;
}

} // namespace engine
