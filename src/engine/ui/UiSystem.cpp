/*
 * Runs the UI's work in each frame and answers what is drawn where. OnInput passes the pointer to
 * the current event system; OnLayout rebuilds the root canvases that need it and then refreshes
 * the tints. DrawList orders the graphics from back to front, and RaycastTop walks the same list
 * backwards, so hits agree with what is seen on top. The lists of canvases, selectables and event
 * systems hold references that may have gone null, so they are checked at each use.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

namespace {

// Sibling indices from the world's root down to the object: comparing them gives hierarchy order.
std::vector<int> HierarchyPath(const Transform& t) {
    std::vector<int> path;
    for (const Transform* p = &t; p; p = p->Parent())
        path.push_back(p->SiblingIndex());
    // Gathered from the object upwards, then turned round so that comparison starts at the root. A
    // parent's path is a prefix of its child's and sorts first: {0, 2} before {0, 2, 1}.
    std::reverse(path.begin(), path.end());
    return path;
}

int DrawRank(const Canvas& root) {
    return root.renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
}

template <typename T> void AddUnique(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    for (auto& r : list)
        if (r.Get() == &item) return;
    list.emplace_back(&item);
}

template <typename T> void RemoveItem(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
}

// `sorting` is passed by value, so a nested canvas changes it for its own subtree and not for its
// siblings. An object's canvases are looked at before its graphics, and its graphics are added
// before its children, which therefore draw over them.
void CollectGraphics(SceneObject& object, Canvas& root, const Canvas* sorting, std::vector<UiDrawItem>& out) {
    for (Canvas* c : object.GetComponents<Canvas>()) {
        if (!c->Enabled()) return; // a switched-off canvas draws nothing below it
        sorting = c->SortingCanvas();
    }
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->IsActiveAndEnabled()) out.push_back({g, &root, sorting->sortingOrder});
    for (Transform* t : object.transform.Children()) {
        SceneObject& child = t->Owner();
        // Skipping the child here leaves out its whole subtree.
        if (child.ActiveInHierarchy() && !child.IsDestroying()) CollectGraphics(child, root, sorting, out);
    }
}

} // namespace

void UiSystem::OnInput() {
    if (EventSystem* es = CurrentEventSystem()) es->Process(Input::GetPointer());
}

void UiSystem::OnLayout() {
    const bool treeUnchanged = _seenTreeVersion == _world.TreeVersion();
    // By index, with the size read again each time, because a rebuild may change the list.
    for (size_t i = 0; i < _canvases.size(); ++i) {
        Canvas* canvas = _canvases[i].canvas.Get();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        // The nested flag can be relied on only while the tree is unchanged; otherwise it is
        // worked out again below.
        if (treeUnchanged && _canvases[i].nested) continue;
        // Another pass over an unchanged tree that the last pass left as it found it changes nothing.
        bool holds = _canvases[i].snapshot.Holds(treeUnchanged);
        // Both are needed: a snapshot that holds after a pass that still moved something calls for
        // another pass.
        if (holds && _canvases[i].settled) continue;
        _canvases[i].nested = !canvas->IsRootCanvas();
        if (_canvases[i].nested) continue;
        auto* rect = canvas->Owner().GetComponent<RectTransform>();
        if (!rect) continue;
        // The state before the pass. A snapshot that still holds already describes it and is moved
        // here instead of being taken again.
        LayoutSnapshot before;
        if (holds)
            before = std::move(_canvases[i].snapshot);
        else
            before.Take(*rect);
        LayoutRebuilder::ForceRebuild(*rect);
        // The rebuild may have removed or shifted entries, so the result is stored only if this
        // slot still belongs to the same canvas.
        if (i >= _canvases.size() || _canvases[i].canvas.Get() != canvas) continue;
        _canvases[i].snapshot.Take(*rect);
        // A change takes at least two passes to settle: the first one moves things and differs
        // from `before`, the next finds them in place and compares equal, and the frame after that
        // is skipped.
        _canvases[i].settled = _canvases[i].snapshot == before;
    }
    // By index: a tint refresh adds or removes no selectable.
    for (size_t i = 0; i < _selectables.size(); ++i)
        if (Selectable* s = _selectables[i].Get()) s->RefreshTint();
    // After the passes, whose own writes bump the version: the next frame compares with what they left.
    _seenTreeVersion = _world.TreeVersion();
}

// Searched from the back, so the event system enabled last wins, and an earlier one takes over
// when that one is inactive.
EventSystem* UiSystem::CurrentEventSystem() const {
    for (auto it = _eventSystems.rbegin(); it != _eventSystems.rend(); ++it)
        if (EventSystem* es = it->Get(); es && es->IsActiveAndEnabled()) return es;
    return nullptr;
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> path;
    };
    // Each path is built once here, so the sort does not climb the hierarchy at every comparison.
    std::vector<Entry> roots;
    for (auto& entry : _canvases) {
        Canvas* c = entry.canvas.Get();
        if (c && c->IsActiveAndEnabled() && c->IsRootCanvas())
            roots.push_back({c, HierarchyPath(c->GetTransform())});
    }
    std::sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
        int ra = DrawRank(*a.canvas), rb = DrawRank(*b.canvas);
        // The rank outweighs the sorting order: a camera canvas with order 10 still comes before
        // an overlay with order 0.
        if (ra != rb) return ra < rb;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    for (auto& e : roots)
        out.push_back(e.canvas);
    return out;
}

std::vector<UiDrawItem> UiSystem::DrawList() const {
    // Roots in hierarchy order, each walked in hierarchy order; then a stable sort by draw rank and
    // sorting order lets nested canvases that sort on their own move among the other canvases.
    std::vector<Canvas*> roots = RootCanvases();
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        return HierarchyPath(a->GetTransform()) < HierarchyPath(b->GetTransform());
    });
    std::vector<UiDrawItem> items;
    for (Canvas* root : roots)
        CollectGraphics(root->Owner(), *root, root, items);
    // Stability keeps the walk order among equals. Graphics with orders 0, 5, 0 under one root end
    // up as first, third, second, so the canvas with order 5 draws over its later sibling.
    std::stable_sort(items.begin(), items.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
        int ra = DrawRank(*a.rootCanvas), rb = DrawRank(*b.rootCanvas);
        if (ra != rb) return ra < rb;
        return a.sortingOrder < b.sortingOrder;
    });
    return items;
}

// Builds the draw list anew on each call. A graphic that fails a test does not end the search, so
// one beneath it can still be found; the hit test comes last.
Graphic* UiSystem::RaycastTop(Vec2 screen) const {
    std::vector<UiDrawItem> items = DrawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (it->rootCanvas->renderMode == RenderMode::WorldSpace || !g->raycastTarget) continue;
        if (!CanvasGroup::BlocksRaycasts(g->Owner())) continue;
        if (g->HitTest(screen)) return g;
    }
    return nullptr;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    std::erase_if(_canvases, [](const CanvasLayout& e) { return !e.canvas; });
    // A canvas already listed keeps its entry, and with it the snapshot and the settled state.
    for (auto& e : _canvases)
        if (e.canvas.Get() == &canvas) return;
    // A new entry starts unsettled, so its first layout pass is not skipped.
    _canvases.push_back({Ref<Canvas>(&canvas), {}, false});
}
void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(_canvases, [&](const CanvasLayout& e) { return !e.canvas || e.canvas.Get() == &canvas; });
}
void UiSystem::AddSelectable(Selectable& selectable) {
    AddUnique(_selectables, selectable);
}
void UiSystem::RemoveSelectable(Selectable& selectable) {
    RemoveItem(_selectables, selectable);
}
void UiSystem::AddEventSystem(EventSystem& system) {
    // Removed before it is appended, so adding a system again moves it to the end, where
    // CurrentEventSystem looks first.
    RemoveItem(_eventSystems, system);
    _eventSystems.emplace_back(&system);
}
void UiSystem::RemoveEventSystem(EventSystem& system) {
    RemoveItem(_eventSystems, system);
}

} // namespace engine
