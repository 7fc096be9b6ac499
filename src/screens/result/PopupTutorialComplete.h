#pragma once
// Shown when a tutorial level is won; closing it starts the saved normal level.

#include "engine/core/Ref.h"
#include "screens/framework/BaseBox.h"
#include "screens/framework/ScreenTemplates.h"

namespace engine {
class Text;
}

class PopupTutorialComplete : public BaseBox {
public:
    static inline engine::Ref<PopupTutorialComplete> instance;

    engine::Ref<engine::Text> text;

    static PopupTutorialComplete* Setup() {
        return FindOrCreate(instance, ScreenTemplates::PopupTutorialComplete);
    }

    void Show() override;
    using BaseBox::Close;
    void Close() override;

    static void Register(engine::Registry& r);

private:
    // A second press while the popup fades out starts nothing more.
    bool _closing = false;
};
