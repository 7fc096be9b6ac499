#pragma once
// Sizes its own rectangle to what the object's layout elements ask for (a text's size, a layout
// group's children), along each axis that is not left unconstrained.

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Registry;

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Component, public ILayoutSelfController {
public:
    static void Register(Registry& r);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    uint64_t LayoutInputs() const override;

protected:
    void OnCreate() override;
};

} // namespace engine
