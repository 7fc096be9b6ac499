#pragma once
// The toast: a short message over a dimmed strip that closes itself two seconds after it is shown.
// Showing it again starts the two seconds over for the new message.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "screens/framework/BaseBox.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Quenworth::Scripts::GameUI::Popup {

class PopupText : public BaseBox {
public:
    static constexpr float ShowSeconds = 2.0f; // scaled
    static inline engine::Ref<PopupText> instance;

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> bg;

    static PopupText* Setup();

    PopupText* SetText(const std::string& message);
    void Show() override;

    static void Register(engine::Registry& r);

private:
    engine::Sequence CloseLater();

    engine::SequenceHandle _closing;
};

} // namespace Quenworth::Scripts::GameUI::Popup
