#pragma once
// The two sides of the layout pass. Elements report the sizes they want, bottom-up; controllers
// set the sizes of rectangles, top-down. Each axis (0 x, 1 y) is done in turn, x first, so heights
// may depend on widths. Each side also gives a digest of its own settings, so the pass is skipped
// while none of them change.

#include <cstdint>

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called bottom-up before the sizes of an axis are read.
    virtual void CalculateLayoutInput(int axis) { (void)axis; }
    // A negative size means "no opinion".
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
    // The elements with the highest priority on an object decide its sizes.
    virtual int LayoutPriority() const { return 0; }
    // A digest of everything its sizes are computed from besides its object's children.
    virtual uint64_t LayoutInputs() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(int axis) = 0;
    // A digest of its settings.
    virtual uint64_t LayoutInputs() const = 0;
};

// A controller of its own rectangle (a content-size fitter); runs before the object's other
// controllers, which set the children.
class ILayoutSelfController : public ILayoutController {};

// Left out by the layout group of its parent.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace engine
