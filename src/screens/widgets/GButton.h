#pragma once
// The press animation of a button: it shrinks while pressed and grows back on release, with a
// click sound on the press and a click report on the release.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "screens/widgets/ButtonPreset.h"

#include <memory>
#include <string>

namespace engine {
class Registry;
}

class GButton : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler {
public:
    // Sent with the click report.
    std::string btnName;
    std::shared_ptr<const ButtonPreset> buttonPreset;
    // The button opens a screen: it plays the opening click.
    bool isShowCanvas = false;
    // The local scale when the component was created.
    engine::Vec3 originalScale = engine::Vec3::One();

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    // Scales from `from` to `to` over the preset's duration.
    engine::Sequence ScaleTo(engine::Vec3 from, engine::Vec3 to);
    const ButtonPreset& Preset() const;

    // The release reaction comes once per press, however many ups the event system sends.
    bool _isDown = false;
};
