#pragma once
// The lose popup: the level is lost; restarting goes home.

#include "screens/framework/BaseBox.h"
#include "screens/framework/ScreenTemplates.h"

class PopupLose : public BaseBox {
public:
    static inline engine::Ref<PopupLose> instance;

    static PopupLose* Setup() { return FindOrCreate(instance, ScreenTemplates::PopupLose); }

    void Show() override;
    void Restart();

    static void Register(engine::Registry& r);
};
