/*
 * Answers what the groups around an object add up to, by one walk from the object upwards. The
 * alpha query visits each group that counts, while the two yes/no queries stop at the first no;
 * with no enabled group the answers are 1, true and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

namespace engine {

void CanvasGroup::Register(Registry& r) {
    ENGINE_COMPONENT(r, CanvasGroup)
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Calls f for each enabled group from the object upwards until a group ignores its parents;
// f returns false to stop early.
template <typename F> void ForEachGroup(const SceneObject& object, F&& f) {
    for (const Transform* t = &object.transform; t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->Owner().GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!f(*g)) return;
            // Noted rather than returned at once, so other groups on the same object still count.
            stop |= g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::GroupAlpha(const SceneObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        a *= Mathf::Clamp01(g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    // The assignment is also the return value: the first false ends the walk and stays as the
    // answer.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

} // namespace engine
