/*
 * Finds the canvases around an object by climbing its parents on every call, with nothing cached.
 * Of does the walk: ParentCanvas starts it one object higher, and the root, sorting and scale
 * queries repeat ParentCanvas as they climb. Enabling and disabling add the canvas to the world's
 * UiSystem and remove it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/system/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Register(Registry& r) {
    ENGINE_ENUM(r, RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
    ENGINE_COMPONENT(r, Canvas)
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance);
}

void Canvas::OnCreate() {
    RectTransform::Ensure(Owner());
}

void Canvas::OnEnable() {
    if (auto* ui = GetWorld().FindSystem<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = GetWorld().FindSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

Canvas* Canvas::Of(const SceneObject& object) {
    // Asked for every rectangle each frame, so it walks the components without a list of its own.
    for (const Transform* t = &object.transform; t; t = t->Parent())
        for (auto& component : t->Owner().Components())
            if (auto* c = ComponentAs<Canvas>(component.get()); c && !c->IsDestroying() && c->Enabled())
                return c;
    return nullptr;
}

Canvas* Canvas::ParentCanvas() const {
    // Starting at the parent keeps a canvas from finding itself, which would make the loops over
    // ParentCanvas endless.
    Transform* parent = GetTransform().Parent();
    return parent ? Of(parent->Owner()) : nullptr;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->ParentCanvas())
        c = p;
    return c;
}

const Canvas* Canvas::SortingCanvas() const {
    const Canvas* c = this;
    // The climb ends at the first override or at the root: with order 5 on the root and 9 on a
    // middle canvas that does not override, a plain canvas inside it sorts with 5.
    while (!c->overrideSorting) {
        const Canvas* p = c->ParentCanvas();
        if (!p) break;
        c = p;
    }
    return c;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = this;
    while (const Canvas* p = root->ParentCanvas())
        root = p;
    if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
    if (auto* scaler = root->Owner().GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        return scaler->ScaleFactor();
    return 1.0f;
}

Vec2 Canvas::ScreenSizeInCanvasUnits() const {
    // The divisor is 1 or the scaler's value, which is never 0; a screen 1080 pixels wide at scale
    // 0.5 is 2160 units wide.
    float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

} // namespace engine
