#pragma once
// The home screen between levels: the level label, a strip of five level marks with the preview
// of the current block of five levels, and the ways to play, to the settings, the skin shop and
// the special levels. Asks for a rating on the first open of a later day and shows the special
// mode's suggestion after the wins that set it.

#include "engine/core/Ref.h"
#include "screens/framework/BaseBox.h"
#include "screens/framework/ScreenTemplates.h"

#include <any>
#include <memory>
#include <vector>

namespace engine {
class Image;
class Text;
struct Sprite;
} // namespace engine
class ToolLevel;

class HomeCanvas : public BaseBox {
public:
    static inline engine::Ref<HomeCanvas> Instance;

    std::vector<engine::Ref<engine::Image>> levelElements;
    std::vector<std::shared_ptr<const engine::Sprite>> listSpritePreviewLevel;
    engine::Ref<engine::Text> textLevel;
    engine::Ref<ToolLevel> tool;
    engine::Ref<engine::Image> previewLevel;
    engine::Ref<engine::SceneObject> btnMainGame;
    engine::Ref<engine::SceneObject> btnSpecialGame;

    static HomeCanvas* Setup() { return FindOrCreate(Instance, ScreenTemplates::HomeCanvas); }

    void Show() override;
    void UpdateUIByModeGame(const std::any& payload);
    void OnGamePlay(const std::any& payload);
    void PlayGame();
    void OnTapToStart();
    void OnClickMainGame();
    void OpenSetting();
    void OpenSkin();
    void OpenLevelSpecial();
    void HandleProgress();

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
};
