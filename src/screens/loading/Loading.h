#pragma once
// The loading scene's screen: loads the gameplay scene in the background with its activation held
// back, starts the full-screen ad formats and the consent flow, counts the app open (the first one
// grants the starting gifts), shows the progress and lets the gameplay scene in: at once on the
// first open, otherwise after the app-open placement's closed event.

#include "engine/core/Ref.h"
#include "screens/loading/BaseLoading.h"

#include <memory>

namespace engine {
class Registry;
class SceneLoad;
class SceneObject;
class Slider;
class Text;
} // namespace engine
class ShowAoaController;

class Loading : public BaseLoading {
public:
    static constexpr int TargetFrameRate = 60;
    static constexpr int FirstOpenMoney = 100;
    static constexpr int FirstOpenBoosters = 2;

    engine::Ref<engine::Slider> sliderLoad;
    engine::Ref<engine::Text> percentText;
    engine::Ref<engine::SceneObject> debug;
    engine::Ref<ShowAoaController> showAppOpenController;

    // Lets the held-back gameplay scene in; bound to the app-open placement's closed event.
    void OpenSceneGamePlay();
    // The consent flow's end.
    void ConsentFinished();
    // The bar at `percent` (0 to 1) and its number, a whole percentage from 0 to 100.
    void OnChangePercent(float percent) override;

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnStart() override;

    engine::Sequence OnStartLoad() override;
    void CheckOpen() override;
    void OnLoadDone() override;
    bool ShouldLoadFaster() override;

private:
    // The counter and the first-open gifts, in the transaction CheckOpen opened.
    void CountAppOpen();

    std::shared_ptr<engine::SceneLoad> _sceneLoad;
};
