/*
 * Connects the UI to the engine in two steps: RegisterUiTypes makes the component types and the
 * texture loader known, and InstallUiSystem gives a world the system that runs them. The first
 * works on a registry and on program-wide state, the second on a single world.
 */
#include "engine/core/EngineSetup.h"

#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/TexturePixels.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/VideoPlayer.h"

#include <memory>

namespace engine {

void RegisterUiTypes(Registry& r) {
    RectTransform::Register(r);
    Canvas::Register(r);
    CanvasScaler::Register(r);
    CanvasGroup::Register(r);
    // Bases before the types that inherit their fields.
    Graphic::Register(r);
    Image::Register(r);
    Text::Register(r);
    // Slider's registration names Selectable as its base, so this has to stay ahead of it.
    Selectable::Register(r);
    Button::Register(r);
    Slider::Register(r);
    LayoutElement::Register(r);
    LayoutGroup::Register(r);
    LinearLayoutGroup::Register(r);
    HorizontalLayoutGroup::Register(r);
    VerticalLayoutGroup::Register(r);
    GridLayoutGroup::Register(r);
    ContentSizeFitter::Register(r);
    EventSystem::Register(r);
    VideoPlayer::Register(r);
    TexturePixels::RegisterLoader();
    // The installed measure is static and would outlive a reset otherwise. Clearing it brings back
    // the estimate and also bumps the generation, so text digests made with the earlier measure no
    // longer match.
    StaticState::AddReset("TextMetrics", [] { TextMetrics::SetMeasure(nullptr); });
}

void InstallUiSystem(World& world) {
    // The system keeps a reference to the world it is handed to, and each call adds another one.
    world.AddSystem(std::make_unique<UiSystem>(world));
}

} // namespace engine
