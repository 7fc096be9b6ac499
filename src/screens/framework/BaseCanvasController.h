#pragma once
// The scene's popup queue: popups asked for with SendShowRequest are shown one at a time, each
// after the one the queue showed before it has closed.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <any>
#include <vector>

namespace engine {
class Registry;
}
class BaseBox;

class BaseCanvasController : public engine::Component {
public:
    // Set when created; the last one wins.
    static inline engine::Ref<BaseCanvasController> Instance;

    std::vector<engine::Ref<BaseBox>> listPopupToShow;
    // The popup the queue showed last.
    engine::Ref<BaseBox> latestPopupShow;

    // With `priority` the popup goes to the head of the queue, else to its end; then NextPopup().
    void AddPopup(BaseBox* popup, bool priority);
    // Shows the head of the queue unless the popup shown last is still open.
    void NextPopup();
    // The PopupClose listener.
    void OnPopupClose(const std::any& payload);

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
