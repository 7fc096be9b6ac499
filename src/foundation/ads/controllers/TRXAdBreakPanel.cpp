/*
 * Keeps one reusable ad-break panel behind static Show and Hide calls. Show reactivates the live
 * panel or instantiates a template, and Hide only deactivates it, so the next Show skips loading.
 * When a panel cannot be made, Show returns without one and the caller's break goes on.
 */
#include "foundation/ads/controllers/TRXAdBreakPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/system/Screen.h"

namespace RerozevavFoundation::Ads {

engine::Ref<TRXAdBreakPanel> TRXAdBreakPanel::s_Instance;

void TRXAdBreakPanel::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, TRXAdBreakPanel);
}

void TRXAdBreakPanel::OnCreate() {
    s_Instance = this;
}

void TRXAdBreakPanel::OnDestroy() {
    // A panel destroyed after another took its place must not clear the reference to the newer
    // one.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void TRXAdBreakPanel::Show() {
    if (TRXAdBreakPanel* panel = s_Instance.Get()) {
        panel->Owner().SetActive(true);
        return;
    }
    // 1920 by 1080 picks landscape; a square screen counts as portrait.
    const bool landscape = engine::Screen::Width() > engine::Screen::Height();
    const char* path = landscape ? TEMPLATE_AD_BREAK_LANDSCAPE : TEMPLATE_AD_BREAK_PORTRAIT;
    const auto panelTemplate = engine::Resources::Load<engine::Template>(path);
    if (!panelTemplate) {
        engine::Log::Error("TRXAdBreakPanel: no template at ", path, "; the ad break shows no panel");
        return;
    }
    engine::SceneObject* object = engine::World::Current().Instantiate(*panelTemplate);
    if (!object) return;
    TRXAdBreakPanel* panel = object->GetComponent<TRXAdBreakPanel>();
    if (!panel) {
        engine::Log::Error("TRXAdBreakPanel: the root of ", path, " has no TRXAdBreakPanel; it is removed");
        engine::World::Current().Destroy(object);
        return;
    }
    // Set here as well, so Hide finds the panel whether or not OnCreate has already run.
    s_Instance = panel;
    object->SetActive(true);
}

void TRXAdBreakPanel::Hide() {
    if (TRXAdBreakPanel* panel = s_Instance.Get()) panel->Owner().SetActive(false);
}

} // namespace RerozevavFoundation::Ads
