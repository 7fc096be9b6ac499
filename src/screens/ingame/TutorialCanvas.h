#pragma once
// The overlay of a tutorial level: a darkened background with the level's instruction video and
// text, a tap-to-start area, and a skip button once play has started.

#include "engine/core/Ref.h"
#include "screens/framework/BaseBox.h"
#include "screens/framework/ScreenTemplates.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
class VideoPlayer;
class Transform;
} // namespace engine

class TutorialCanvas : public BaseBox {
public:
    static inline engine::Ref<TutorialCanvas> instance;

    engine::Ref<engine::Image> bg;
    engine::Ref<engine::SceneObject> tapToStart;
    // One per tutorial level, read by the number of tutorials finished.
    std::vector<std::string> tutorialText;
    engine::Ref<engine::Text> description;
    std::vector<std::string> videoTutorial;
    engine::Ref<engine::VideoPlayer> video;
    engine::Ref<engine::SceneObject> tutorialContent;
    engine::Ref<engine::SceneObject> pointStart;
    engine::Ref<engine::SceneObject> pointEnd;
    engine::Ref<engine::SceneObject> skipButton;
    bool isSkip = false;

    static TutorialCanvas* Setup() { return FindOrCreate(instance, ScreenTemplates::TutorialCanvas); }

    void Show() override;
    // The tap-to-start area.
    void PlayGame();
    void Skip();

    static void Register(engine::Registry& r);
};
