#pragma once
// The notice that an ad cannot be shown because the device has no network connection.

#include "engine/core/Ref.h"
#include "screens/framework/BaseBox.h"

class PopupNoInternet : public BaseBox {
public:
    static inline engine::Ref<PopupNoInternet> instance;

    static PopupNoInternet* Setup();

    static void Register(engine::Registry& r);
};
