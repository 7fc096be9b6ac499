/*
 * Applies layout settings to interface objects: rows, grids, cards, icons, texts and a gradient
 * background. The Configure calls write absolute values and reuse a layout component that is
 * already there, so they can be repeated on the same object with new settings.
 * CreateVerticalContainer instead adds a new child on each call. The icon entry is the one part
 * that runs over time, as a sequence on a component the caller supplies. The only state kept here
 * is the last gradient built, which all panels share.
 */
#include "liveops/dailyreward/utils/UILayoutConfiguration.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "liveops/dailyreward/utils/AnimationUtils.h"

#include <algorithm>
#include <cmath>

namespace RerozEvavLiveOps::DailyReward::Utils {

namespace {
// Reusing the component found keeps a repeated call from adding a second layout to the same
// object.
template <typename T> T* TakeOrAdd(engine::SceneObject& object) {
    if (T* found = object.GetComponent<T>()) return found;
    return object.AddComponent<T>();
}

// Clamping comes first, because a channel outside 0 to 1 wouldn't fit a byte. Rounding maps 0.5,
// which is 127.5, to 128 where a plain cast would give 127.
uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

void UILayoutConfiguration::ConfigureMilestoneLayout(engine::RectTransform* container,
                                                     const LayoutSettings& settings) {
    if (!container) return;
    auto* layout = TakeOrAdd<engine::HorizontalLayoutGroup>(container->Owner());
    layout->spacing = settings.milestoneSpacing;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // The children keep their own sizes and aren't spread out to fill the row. With the default
    // settings five markers 60 wide take 5 * 60 + 4 * 15 = 360 of the 400 available.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    container->SetSizeDelta(settings.milestoneContainerSize);
}

void UILayoutConfiguration::ConfigureDailyRewardsGrid(engine::RectTransform* container,
                                                      const LayoutSettings& settings) {
    if (!container) return;
    auto* grid = TakeOrAdd<engine::GridLayoutGroup>(container->Owner());
    grid->cellSize = settings.cardSize;
    grid->spacing = settings.gridSpacing;
    // The column count is fixed and rows are added as needed. By default three columns take 3 *
    // 120 + 2 * 10 = 380 in width.
    grid->constraint = engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = settings.columnsCount;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    auto* fitter = TakeOrAdd<engine::ContentSizeFitter>(container->Owner());
    // The height follows the rows, while the width stays as authored: seven cards in three columns
    // make three rows, 3 * 150 + 2 * 10 = 470 high before any padding.
    fitter->verticalFit = engine::FitMode::PreferredSize;
    fitter->horizontalFit = engine::FitMode::Unconstrained;
}

void UILayoutConfiguration::ConfigureSpecialDayCard(engine::RectTransform* card, int dayNumber,
                                                    const LayoutSettings& settings) {
    if (!card || dayNumber != 7) return;
    auto* element = TakeOrAdd<engine::LayoutElement>(card->Owner());
    // With the defaults this is 2.1 * 120 = 252 wide, slightly more than two cards and the gap
    // between them (250).
    element->preferredWidth = settings.specialDayWidthMultiplier * settings.cardSize.x;
    element->preferredHeight = settings.cardSize.y;
}

std::shared_ptr<engine::TexturePixels>
UILayoutConfiguration::CreateGradientTexture(engine::Color top, engine::Color bottom, int width, int height) {
    auto texture = std::make_shared<engine::TexturePixels>();
    // A negative size becomes zero and gives an empty picture; the loop below, with its division
    // by the height, then doesn't run.
    texture->width = std::max(width, 0);
    texture->height = std::max(height, 0);
    texture->rgba.resize(static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4);
    for (int i = 0; i < texture->height; ++i) {
        // The factor stops one step short of 1, so the top row is almost, not exactly, the top
        // colour: 255/256 of the way at a height of 256.
        const float k = static_cast<float>(i) / static_cast<float>(texture->height);
        const uint8_t pixel[4] = {
            Byte(bottom.r + (top.r - bottom.r) * k), Byte(bottom.g + (top.g - bottom.g) * k),
            Byte(bottom.b + (top.b - bottom.b) * k), Byte(bottom.a + (top.a - bottom.a) * k)};
        // Rows are stored from the top.
        const size_t row =
            static_cast<size_t>(texture->height - 1 - i) * static_cast<size_t>(texture->width) * 4;
        // The whole row has one colour. At a height of 4, i = 0 fills stored row 3 and i = 3 fills
        // stored row 0.
        for (int x = 0; x < texture->width; ++x)
            std::copy(pixel, pixel + 4, texture->rgba.begin() + static_cast<std::ptrdiff_t>(row + x * 4));
    }
    return texture;
}

void UILayoutConfiguration::SetupBackgroundGradient(engine::Image* image, const LayoutSettings& settings) {
    if (!image) return;
    // Replaces the gradient shared by all panels, so BackgroundGradient() returns the colours of
    // the latest call; an older picture lives on only while someone else holds it.
    s_gradient =
        CreateGradientTexture(settings.backgroundGradientTop, settings.backgroundGradientBottom, 256, 256);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "BackgroundGradient";
    // Must match the size passed to CreateGradientTexture above.
    sprite->size = engine::Vec2(256.0f, 256.0f);
    image->sprite = sprite;
}

void UILayoutConfiguration::ConfigureRewardIcon(engine::RectTransform* icon, bool isMainReward,
                                                int totalRewards) {
    if (!icon) return;
    // Three or four rewards get 0.85. With the main-reward factor below, the main one of two is
    // 1.1, of three 0.935 and of five 0.77; a single reward stays at 1.
    float factor = totalRewards >= 5 ? 0.7f : totalRewards < 3 ? 1.0f : 0.85f;
    if (isMainReward && totalRewards > 1) factor *= 1.1f;
    icon->Owner().transform.SetLocalScale(engine::Vec3(factor, factor, factor));
}

void UILayoutConfiguration::AnimateRewardIconEntry(engine::Component* owner, engine::RectTransform* icon,
                                                   float delay) {
    if (!owner || !icon) return;
    // Hidden at once and not in the sequence, so the icon doesn't show at full size during the
    // delay.
    icon->Owner().transform.SetLocalScale(engine::Vec3(0.0f, 0.0f, 0.0f));
    owner->StartSequence(IconEntry(engine::Ref<engine::SceneObject>(&icon->Owner()), delay));
}

engine::Sequence UILayoutConfiguration::IconEntry(engine::Ref<engine::SceneObject> icon, float delay) {
    if (delay > 0.0f) co_await engine::Wait::Seconds(delay);
    // Grows to a scale of 1 whatever the icon had before, so a factor set by ConfigureRewardIcon
    // is not kept. The Ref lets ScaleAnimation end quietly if the icon is gone after the delay.
    co_await AnimationUtils::ScaleAnimation(icon, engine::Vec3(0.0f, 0.0f, 0.0f),
                                            engine::Vec3(1.0f, 1.0f, 1.0f), 0.5f, &EaseOutBounce);
}

float UILayoutConfiguration::EaseOutBounce(float t) {
    return AnimationUtils::EaseOutBounce(t);
}

// Alignment is left as authored, unlike in ConfigureTitleText.
void UILayoutConfiguration::ConfigureTimerText(engine::Text* text, const LayoutSettings& settings) {
    if (!text) return;
    text->color = settings.timerColor;
    text->fontSize = 24;
    text->fontStyle = engine::FontStyle::Bold;
}

void UILayoutConfiguration::ConfigureTitleText(engine::Text* text, const LayoutSettings& settings) {
    if (!text) return;
    text->color = settings.titleColor;
    text->fontSize = 32;
    text->fontStyle = engine::FontStyle::Bold;
    text->alignment = engine::TextAnchor::MiddleCenter;
}

void UILayoutConfiguration::SetupCompleteRewardCalendarLayout(engine::RectTransform* root,
                                                              const LayoutSettings&) {
    if (root) CreateVerticalContainer(root, "MainContainer");
}

engine::RectTransform* UILayoutConfiguration::CreateVerticalContainer(engine::RectTransform* parent,
                                                                      const std::string& name) {
    if (!parent) return nullptr;
    engine::SceneObject* object = parent->Owner().GetWorld().CreateObject(name, &parent->GetTransform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    // Anchors at the parent's corners with zero offsets make the child follow the parent's size.
    // The components are added without a lookup because the object is new.
    rect->SetAnchors(engine::Vec2(0.0f, 0.0f), engine::Vec2(1.0f, 1.0f));
    rect->SetOffsetMin(engine::Vec2(0.0f, 0.0f));
    rect->SetOffsetMax(engine::Vec2(0.0f, 0.0f));
    auto* layout = object->AddComponent<engine::VerticalLayoutGroup>();
    // The padding applies on each side, so a parent 400 wide leaves 360 for the children, which
    // keep their own sizes.
    layout->padding.left = layout->padding.right = layout->padding.top = layout->padding.bottom = 20;
    layout->spacing = 15.0f;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    return rect;
}

} // namespace RerozEvavLiveOps::DailyReward::Utils
