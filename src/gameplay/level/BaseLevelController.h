#pragma once
// Owns the one live level: replaces it with a fresh instance of the level template at a file
// index, and destroys it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <any>
#include <string>

namespace engine {
class Registry;
}
class LevelData;

namespace GameResources::Scripts::Controllers {

class BaseLevelController : public engine::Component {
public:
    // Callbacks take the file index as an int payload.
    using Callback = engine::Event<const std::any&>;

    // Resource-path prefixes of normal, special-mode and tutorial level templates.
    std::string path;
    std::string pathSpecial = "LevelsSpecial/Level_";
    std::string pathLevelTutorial;
    // File index of the live level, 0 when none.
    int level = 0;
    engine::Ref<LevelData> levelObject;
    Callback OnBeginLoad;
    Callback OnFinishLoad;
    Callback OnBeginDestroy;
    Callback OnFinishDestroy;

    // `level` is the file index. Destroys the live level first; returns the new level, or null
    // (logged) when the template is missing or has no LevelData at its root.
    LevelData* LoadLevel(int level, bool isSpecialMode, bool isTutorial);
    virtual void DestroyLevel();

    template <typename T> void RegisterListenerBeginLoad(T* object, void (T::*method)(const std::any&)) {
        OnBeginLoad.Add(object, method);
    }
    template <typename T> void RegisterListenerFinishLoad(T* object, void (T::*method)(const std::any&)) {
        OnFinishLoad.Add(object, method);
    }
    template <typename T> void RegisterListenerBeginDestroy(T* object, void (T::*method)(const std::any&)) {
        OnBeginDestroy.Add(object, method);
    }
    template <typename T> void RegisterListenerFinishDestroy(T* object, void (T::*method)(const std::any&)) {
        OnFinishDestroy.Add(object, method);
    }
    template <typename T> void RemoveListenerBeginLoad(T* object, void (T::*method)(const std::any&)) {
        OnBeginLoad.Remove(object, method);
    }
    template <typename T> void RemoveListenerFinishLoad(T* object, void (T::*method)(const std::any&)) {
        OnFinishLoad.Remove(object, method);
    }
    template <typename T> void RemoveListenerBeginDestroy(T* object, void (T::*method)(const std::any&)) {
        OnBeginDestroy.Remove(object, method);
    }
    template <typename T> void RemoveListenerFinishDestroy(T* object, void (T::*method)(const std::any&)) {
        OnFinishDestroy.Remove(object, method);
    }

    static void Register(engine::Registry& r);
};

} // namespace GameResources::Scripts::Controllers
