/*
 * Shows a message for a fixed time and then closes itself. SetText returns the popup so the call
 * can be chained into Show, which restores the colors and starts the timed close. The handle in
 * _closing ties the shows together: a new Show uses it to cancel the close still pending from the
 * last one.
 */
#include "screens/popups/PopupText.h"

#include "engine/core/StaticState.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/framework/ScreenTemplates.h"

namespace Quenworth::Scripts::GameUI::Popup {

PopupText* PopupText::Setup() {
    return FindOrCreate(instance, ScreenTemplates::PopupText);
}

PopupText* PopupText::SetText(const std::string& message) {
    if (engine::Text* label = text.Get()) label->SetText(message);
    return this;
}

void PopupText::Show() {
    BaseBox::Show();
    if (engine::Text* label = text.Get()) label->color = engine::Color::White();
    if (engine::Image* strip = bg.Get()) strip->color = engine::Color(0.0f, 0.0f, 0.0f, 0.4f);
    // An earlier show's close would cut this message short.
    StopSequence(_closing);
    _closing = StartSequence(CloseLater());
}

engine::Sequence PopupText::CloseLater() {
    co_await engine::Wait::Seconds(ShowSeconds);
    // Cleared before Close because this sequence is about to end, and a later Show must not try to
    // stop a finished one.
    _closing = {};
    Close();
}

void PopupText::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PopupText)
        .Base<BaseBox>()
        .Field("text", &PopupText::text)
        .Field("bg", &PopupText::bg)
        .Method("Show", &PopupText::Show);
    engine::StaticState::AddReset("PopupText", [] { instance.Reset(); });
}

} // namespace Quenworth::Scripts::GameUI::Popup
