#pragma once
// Builds and tunes the layout of a reward-calendar panel from one record of layout settings. Each
// call does nothing when its target is missing. Nothing in the layer calls these; authored panels
// carry their own layout, and a host may use them to lay one out in code.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"
#include "engine/ui/TexturePixels.h"

#include <memory>
#include <string>

namespace engine {
class Component;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace engine

namespace RerozEvavLiveOps::DailyReward::Utils {

class UILayoutConfiguration {
public:
    struct LayoutSettings {
        float milestoneIconSize = 60.0f;
        float milestoneSpacing = 15.0f;
        engine::Vec2 milestoneContainerSize{400.0f, 80.0f};
        engine::Vec2 cardSize{120.0f, 150.0f};
        engine::Vec2 gridSpacing{10.0f, 10.0f};
        int columnsCount = 3;
        float specialDayWidthMultiplier = 2.1f;
        engine::Color backgroundGradientTop{0.2f, 0.3f, 0.6f, 1.0f};
        engine::Color backgroundGradientBottom{0.1f, 0.2f, 0.4f, 1.0f};
        engine::Color titleColor{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color timerColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    };

    static void ConfigureMilestoneLayout(engine::RectTransform* container, const LayoutSettings& settings);
    static void ConfigureDailyRewardsGrid(engine::RectTransform* container, const LayoutSettings& settings);
    // Only day 7 is widened.
    static void ConfigureSpecialDayCard(engine::RectTransform* card, int dayNumber,
                                        const LayoutSettings& settings);
    // The image shows a 256 x 256 gradient from the bottom colour to the top one. The picture lives in
    // memory only (BackgroundGradient()); the sprite names no file.
    static void SetupBackgroundGradient(engine::Image* image, const LayoutSettings& settings);
    // Row i, counted from the bottom, is bottom + (top - bottom) * i / height.
    static std::shared_ptr<engine::TexturePixels>
    CreateGradientTexture(engine::Color top, engine::Color bottom, int width, int height);
    static const std::shared_ptr<engine::TexturePixels>& BackgroundGradient() { return s_gradient; }
    // 0.7 for five or more rewards, 1 below three, else 0.85; a main reward among several is 1.1 times
    // larger.
    static void ConfigureRewardIcon(engine::RectTransform* icon, bool isMainReward, int totalRewards);
    // The icon grows from 0 to 1 over 0.5 s (out-bounce) after `delay`, as a sequence of `owner`.
    static void AnimateRewardIconEntry(engine::Component* owner, engine::RectTransform* icon, float delay);
    static float EaseOutBounce(float t);
    static void ConfigureTimerText(engine::Text* text, const LayoutSettings& settings);
    static void ConfigureTitleText(engine::Text* text, const LayoutSettings& settings);
    static void SetupCompleteRewardCalendarLayout(engine::RectTransform* root,
                                                  const LayoutSettings& settings);
    // A child that stretches over the parent, with a vertical layout (padding 20, spacing 15).
    static engine::RectTransform* CreateVerticalContainer(engine::RectTransform* parent,
                                                          const std::string& name);
    static engine::RectTransform* CreateTitleSection(engine::RectTransform* parent, const LayoutSettings&) {
        return parent;
    }
    static engine::RectTransform* CreateMilestoneSection(engine::RectTransform* parent,
                                                         const LayoutSettings&) {
        return parent;
    }
    static engine::RectTransform* CreateRewardsGrid(engine::RectTransform* parent, const LayoutSettings&) {
        return parent;
    }
    static engine::RectTransform* CreateButtonsSection(engine::RectTransform* parent, const LayoutSettings&) {
        return parent;
    }

private:
    static engine::Sequence IconEntry(engine::Ref<engine::SceneObject> icon, float delay);
    static inline std::shared_ptr<engine::TexturePixels> s_gradient;
};

} // namespace RerozEvavLiveOps::DailyReward::Utils
