#pragma once
// The base of every game screen and popup, on the root of the screen's own canvas: shown with a
// colour fade-in, closed with a fade-out after which the object deactivates itself, one-shot close
// callbacks run at the next deactivation, and a sorting order handed out at every enabling so the
// most recently enabled screen draws on top.
//
// Screen templates live under assets/Screens/ and are authored inactive, so a screen stays hidden
// (not drawn, not listening) until its first Show. Each screen class keeps one instance, made by
// its factory on first use:
//
//   static PopupWin* Setup() { return FindOrCreate(instance, ScreenTemplates::PopupWin); }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

#include <functional>
#include <string>

namespace engine {
class Canvas;
}
class UIAnimation;

class BaseBox : public engine::Component {
public:
    static constexpr int BASE_INDEX_LAYER = 200;
    // The last sorting order handed out; starts at BASE_INDEX_LAYER and only grows.
    static inline int MaxIndex = BASE_INDEX_LAYER;
    // Where screen templates are found: a screen's resource path is relative to it.
    static inline const std::string TemplateFolder = "Screens/";

    // Its deactivation posts PopupClose, and SendShowRequest routes it through the popup queue.
    bool isPopup = false;
    // Each enabling switches the canvas to screen-space-camera rendering with the main camera.
    bool isSpaceCamera = true;
    // Sent with the popup-appear report at every Show.
    std::string popupName;
    // Put at the head of the popup queue; cleared at every enabling.
    bool priority = false;
    // One-shot: run in the order added at the next deactivation, then dropped.
    engine::Event<> OnClose;

    // Activates the object, reports the popup's appearance, then fades in.
    virtual void Show();
    // Adds `callback` to OnClose, then Close().
    virtual void Close(std::function<void()> callback);
    // Fades out; the object deactivates when the fade ends. Nothing happens while inactive.
    virtual void Close();
    BaseBox* OnCloseWithAction(std::function<void()> callback);
    BaseBox* SetPriority();
    // A popup joins the popup queue; any other screen shows at once.
    void SendShowRequest();

    // Raises MaxIndex by one and returns it.
    static int GetIndex();
    void SetLayer();

    engine::Canvas* GetCanvas() const { return _canvas.Get(); }
    UIAnimation* GetUIAnimation() const { return _uiAnimation.Get(); }

    // The kept instance, or a new one made from TemplateFolder + resourcePath at the root of the
    // current scene when there is none (or it went with its scene). Null, with an error logged,
    // when the template is missing or has no T on its root.
    template <typename T> static T* FindOrCreate(engine::Ref<T>& instance, const std::string& resourcePath);

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<UIAnimation> _uiAnimation;
};

template <typename T> T* BaseBox::FindOrCreate(engine::Ref<T>& instance, const std::string& resourcePath) {
    if (T* kept = instance.Get()) return kept;
    std::string path = TemplateFolder + resourcePath;
    auto tpl = engine::Resources::Load<engine::Template>(path);
    if (!tpl) {
        engine::Log::Error("screen template '", path, "' is missing");
        return nullptr;
    }
    engine::SceneObject* object = engine::World::Current().Instantiate(*tpl);
    T* screen = object ? object->GetComponent<T>() : nullptr;
    if (!screen) {
        const engine::TypeInfo* type = engine::Registry::Instance().Find<T>();
        engine::Log::Error("screen template '", path, "' has no ", type ? type->name : "screen component",
                           " on its root");
        if (object) engine::World::Current().Destroy(object);
        return nullptr;
    }
    instance = screen;
    return screen;
}
