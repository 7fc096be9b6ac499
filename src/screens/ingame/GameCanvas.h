#pragma once
// The in-game screen: level label, the row of enemy icons, the kill-streak announcer, the
// speed-booster button from level 5 on, the way back home and the in-game banner.

#include "engine/core/Ref.h"
#include "screens/framework/BaseBox.h"
#include "screens/framework/ScreenTemplates.h"

#include <any>

namespace engine {
class ParticleSystem;
class Text;
} // namespace engine
class HorizontalUI;
class ShowHideBannerController;

class GameCanvas : public BaseBox {
public:
    static inline engine::Ref<GameCanvas> instance;

    engine::Ref<engine::Text> textLevel;
    engine::Ref<HorizontalUI> uiEnemy;
    // One texture-sheet row per streak picture.
    engine::Ref<engine::ParticleSystem> killStreakEffect;
    engine::Ref<ShowHideBannerController> bannerInGame;
    engine::Ref<engine::SceneObject> boosterSpeed;
    engine::Ref<engine::SceneObject> groupUI;

    static GameCanvas* Setup() { return FindOrCreate(instance, ScreenTemplates::GameCanvas); }

    void Show() override;
    void Init();
    void OnEnemyDie(const std::any& payload);
    // k is the running kill streak, 1 for the first kill.
    void ShowKillStreakEffect(int killStreak);
    void OnClickBoosterSpeed();
    void BackHome();

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
