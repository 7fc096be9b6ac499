/*
 * Runs a panel's life from creation to closing, with optional animation and a banner height
 * subscription that lasts while the panel is shown. OnAppear starts the opening animation and
 * subscribes; OnDisappear reverses both. Close calls OnDisappear and then works with the manager,
 * so an override that skips the base version also skips the dismissal, the callback and the queue
 * check.
 */
#include "liveops/panels/UIPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ads/facades/TRXBannerAd.h"
#include "liveops/panels/PanelAnim.h"
#include "liveops/panels/TarvoGuiManager.h"

namespace RerozEvavLiveOps::UI {

using RerozevavFoundation::Ads::TRXBannerAd;

void UIPanel::OnCreate() {
    TarvoGui = TarvoGuiManager::Instance();
    if (PanelAnim* anim = panelAnimator.Get()) anim->Setup(this);
    if (!rootRectTransform) rootRectTransform = GetComponent<engine::RectTransform>();
}

void UIPanel::OnStart() {
    InitializeDisplay();
}

void UIPanel::OnAppear() {
    if (PanelAnim* anim = panelAnimator.Get()) anim->StartAnimIn();
    RegisterEvent();
}

void UIPanel::OnDisappear() {
    if (PanelAnim* anim = panelAnimator.Get()) anim->StartAnimOut();
    UnregisterEvent();
    isInited = false;
}

void UIPanel::Close() {
    engine::Ref<UIPanel> self(this);
    OnDisappear();
    // With an animator, OnDisappear has just started the closing animation, and hiding here would
    // cut it off.
    if (!panelAnimator) Hide();
    TarvoGuiManager* manager = TarvoGuiManager::Instance();
    if (manager) manager->Dismiss(this);
    // The callback comes after the teardown, so it may open this or another panel afresh.
    std::function<void()> callback = std::move(OnClosePanel);
    // Cleared before the call, so a callback that reopens this panel can set a new OnClosePanel
    // without losing it.
    OnClosePanel = nullptr;
    if (callback) callback();
    // The manager is fetched again because the callback may have destroyed it. The check comes
    // last, so a popup opened by the callback keeps the queue waiting.
    if ((manager = TarvoGuiManager::Instance())) manager->CheckPopupQueue();
}

// Only deactivates the object: the subscription, the manager's lists and OnClosePanel stay as they
// are.
void UIPanel::Hide() {
    engine::Log::Info("Hide ", UiPanelTypeName(GetId()));
    Owner().SetActive(false);
}

void UIPanel::RegisterEvent() {
    if (TRXBannerAd* banner = TRXBannerAd::Instance())
        if (!banner->OnHeightInPixelsChanged.Contains(this, &UIPanel::OnBannerHeightChanged))
            banner->OnHeightInPixelsChanged.Add(this, &UIPanel::OnBannerHeightChanged);
}

void UIPanel::UnregisterEvent() {
    if (TRXBannerAd* banner = TRXBannerAd::Instance())
        banner->OnHeightInPixelsChanged.Remove(this, &UIPanel::OnBannerHeightChanged);
}

void UIPanel::SetButtonsInteractable(bool value) {
    for (auto& button : listBtn)
        if (engine::Button* b = button.Get()) b->SetInteractable(value);
}

void UIPanel::DisableAllBtnInPanel() {
    SetButtonsInteractable(false);
}

void UIPanel::EnableAllBtnInPanel() {
    SetButtonsInteractable(true);
}

void UIPanel::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, UIPanel)
        .Field("root", &UIPanel::root)
        .Field("listBtn", &UIPanel::listBtn)
        .Field("panelAnimator", &UIPanel::panelAnimator)
        .Field("rootRectTransform", &UIPanel::rootRectTransform)
        .Field("bottomGroup", &UIPanel::bottomGroup)
        .Method("Close", &UIPanel::Close)
        .Method("Hide", &UIPanel::Hide)
        .Method("OnAppear", &UIPanel::OnAppear);
}

} // namespace RerozEvavLiveOps::UI
