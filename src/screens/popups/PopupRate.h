#pragma once
// The star-rating popup: the player picks one to five stars and submits; any rating marks the
// player as rated, and five stars also start the store's in-app review.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "screens/framework/BaseBox.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Image;
class SceneObject;
} // namespace engine
class InAppReviewController;

namespace Quenworth::Scripts::GameUI::Popup {

class PopupRate : public BaseBox {
public:
    static constexpr int StarCount = 5;
    static inline engine::Ref<PopupRate> instance;

    engine::Ref<InAppReviewController> _inAppReviewController;
    // Holds the five star buttons.
    engine::Ref<engine::SceneObject> stars;
    engine::Ref<engine::Button> btnSubmit;
    std::shared_ptr<const engine::Sprite> starDark;
    std::shared_ptr<const engine::Sprite> starLight;
    std::vector<engine::Ref<engine::Button>> buttonsStar =
        std::vector<engine::Ref<engine::Button>>(StarCount);
    std::vector<engine::Ref<engine::Image>> imagesStar = std::vector<engine::Ref<engine::Image>>(StarCount);
    int rate = 0; // the chosen stars, 1 to 5

    static PopupRate* Setup();

    // Submit off, the star buttons found and listened to, every star dark.
    void SetupRate();
    void ClickStar(int index);
    void Submit();
    void Close() override;

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
};

} // namespace Quenworth::Scripts::GameUI::Popup
