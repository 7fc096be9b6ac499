#pragma once
// The hidden level tool of the home screen: raises or lowers the saved level and loads it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Text;
} // namespace engine

class ToolLevel : public engine::Component {
public:
    engine::Ref<engine::Text> textLevel;

    void TangLevel();
    // Never below level 1.
    void GiamLevel();

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;

private:
    void SetLevel(int level);
    void ShowLevel();
};
