/*
 * Checks the places and sizes that horizontal, vertical and grid groups give their children, and
 * how a ContentSizeFitter sizes a group or a text to its content. A test builds a group with
 * MakeGroup, sets its fields, runs a layout pass and only then compares rectangles, since the
 * settings take effect in the pass. FromTopLeft measures down from the group's top, while
 * CanvasRect has y growing upwards from the canvas's bottom; a few checks use CanvasRect directly
 * to tie the two together. Padding is given as left, right, top, bottom.
 */
#include "UiTestWorld.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

using namespace engine;

namespace {

class LayoutTest : public UiTestWorld {
protected:
    void SetUp() override {
        UiTestWorld::SetUp();
        canvas = MakeCanvas("Canvas");
    }

    // A group's rectangle centred on the canvas, with `count` children of `childSize`.
    template <typename G> G* MakeGroup(Vec2 size, int count, Vec2 childSize) {
        // Replaces the group and the children, so FromTopLeft refers to the latest group only.
        group = MakeRect("Group", canvas, {0, 0}, size);
        auto* g = group->Owner().AddComponent<G>();
        children.clear();
        for (int i = 0; i < count; ++i)
            children.push_back(MakeRect("Item" + std::to_string(i), group, {0, 0}, childSize));
        return g;
    }
    // Child rectangle relative to the group's upper-left corner, y measured downwards.
    Rect FromTopLeft(const RectTransform& rt) const {
        Rect g = group->CanvasRect(), r = rt.CanvasRect();
        // Canvas y grows upwards, so the gap between the two top edges is the distance down from
        // the group's top.
        return {r.x - g.x, g.yMax() - r.yMax(), r.width, r.height};
    }
    LayoutElement* Element(RectTransform* rt) { return rt->Owner().AddComponent<LayoutElement>(); }
    void Rebuild() { LayoutRebuilder::ForceRebuild(*canvas); }

    RectTransform* canvas = nullptr;
    RectTransform* group = nullptr;
    std::vector<RectTransform*> children;
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenWithPaddingAndSpacing) {
    auto* h = MakeGroup<HorizontalLayoutGroup>({600, 200}, 3, {100, 50});
    h->padding = {10, 20, 5, 5};
    h->spacing = 8;
    // Force expand would spread the children over the spare width. Without it the left edges are
    // 10, 10 + 100 + 8 = 118 and 118 + 108 = 226.
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    Rebuild();
    ExpectRectNear(FromTopLeft(*children[0]), {10, 5, 100, 50});
    ExpectRectNear(FromTopLeft(*children[1]), {118, 5, 100, 50});
    ExpectRectNear(FromTopLeft(*children[2]), {226, 5, 100, 50});
    // The 600 by 200 group is centred on (540, 960), so its left edge is at 240 and its top at
    // 1060; the y of a canvas rectangle is its bottom edge.
    ExpectRectNear(children[2]->CanvasRect(), {240 + 226, 1060 - 5 - 50, 100, 50});
}

TEST_F(LayoutTest, ControlledAndExpandedChildrenShareTheWidth) {
    auto* h = MakeGroup<HorizontalLayoutGroup>({400, 100}, 3, {30, 30});
    h->padding = {10, 10, 0, 0};
    h->spacing = 10;
    // 400 less 20 of padding and 20 of spacing leaves 360, so each child is 120 wide and starts
    // 130 after the one before. Its own 30 by 30 no longer counts.
    h->childControlWidth = h->childControlHeight = true;
    Rebuild();
    for (int i = 0; i < 3; ++i)
        ExpectRectNear(FromTopLeft(*children[static_cast<size_t>(i)]),
                       {10.0f + 130.0f * static_cast<float>(i), 0, 120, 100});
}

TEST_F(LayoutTest, FlexibleChildrenTakeTheSurplusAndTightSpaceLerpsFromMinToPreferred) {
    auto* h = MakeGroup<HorizontalLayoutGroup>({400, 100}, 2, {30, 30});
    h->childControlWidth = true;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    LayoutElement* a = Element(children[0]);
    a->preferredWidth = 100;
    a->flexibleWidth = 0;
    LayoutElement* b = Element(children[1]);
    b->preferredWidth = 50;
    b->flexibleWidth = 1;
    // The preferred widths use 150 of the 400, and the other 250 go to b, the only child with a
    // flexible width, making it 300. Height is not controlled and stays 30.
    Rebuild();
    EXPECT_NEAR(FromTopLeft(*children[0]).width, 100, 1e-3f);
    ExpectRectNear(FromTopLeft(*children[1]), {100, 0, 300, 30});

    // 200 wide for two children that want 150 each at least 50: halfway from min to preferred.
    group->SetSizeDelta({200, 100});
    a->minWidth = b->minWidth = 50;
    a->preferredWidth = b->preferredWidth = 150;
    b->flexibleWidth = 0;
    // The minimums add up to 100 and the preferred widths to 300, so (200 - 100) / (300 - 100) =
    // 0.5 and each child gets 50 + 0.5 * 100 = 100.
    Rebuild();
    EXPECT_NEAR(FromTopLeft(*children[0]).width, 100, 1e-3f);
    ExpectRectNear(FromTopLeft(*children[1]), {100, 0, 100, 30});
}

TEST_F(LayoutTest, ChildAlignmentPositionsTheRowInsideTheGroup) {
    auto* h = MakeGroup<HorizontalLayoutGroup>({400, 200}, 2, {100, 50});
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    // The 200 by 50 row is aligned as one block: (400 - 200) / 2 = 100 across and (200 - 50) / 2 =
    // 75 down.
    h->childAlignment = TextAnchor::MiddleCenter;
    Rebuild();
    ExpectRectNear(FromTopLeft(*children[0]), {100, 75, 100, 50});
    ExpectRectNear(FromTopLeft(*children[1]), {200, 75, 100, 50});
    h->childAlignment = TextAnchor::LowerRight;
    Rebuild();
    ExpectRectNear(FromTopLeft(*children[1]), {300, 150, 100, 50});
}

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopAndSkipsInactiveAndIgnoredChildren) {
    auto* v = MakeGroup<VerticalLayoutGroup>({300, 500}, 4, {80, 100});
    v->padding = {5, 5, 20, 10};
    v->spacing = 15;
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    v->childForceExpandHeight = false;
    // The inactive child and the ignored one take neither room nor spacing, so the fourth follows
    // the first directly: 20 + 100 + 15 = 135.
    children[1]->Owner().SetActive(false);
    Element(children[2])->ignoreLayout = true;
    children[3]->SetSizeDelta({80, 50});
    Rebuild();
    ExpectRectNear(FromTopLeft(*children[0]), {5, 20, 290, 100});
    ExpectRectNear(FromTopLeft(*children[3]), {5, 135, 290, 50});
    SCOPED_TRACE("an ignored child keeps its place");
    ExpectRectNear(children[2]->CanvasRect(), {540 - 40, 960 - 50, 80, 100});
}

TEST_F(LayoutTest, SiblingOrderIsLayoutOrder) {
    auto* h = MakeGroup<HorizontalLayoutGroup>({600, 100}, 3, {100, 100});
    h->childForceExpandWidth = false;
    // The layout order becomes 1, 2, 0, while the children vector keeps the order of creation.
    children[0]->GetTransform().SetAsLastSibling();
    Rebuild();
    EXPECT_NEAR(FromTopLeft(*children[1]).x, 0, 1e-3f);
    EXPECT_NEAR(FromTopLeft(*children[2]).x, 100, 1e-3f);
    EXPECT_NEAR(FromTopLeft(*children[0]).x, 200, 1e-3f);
}

TEST_F(LayoutTest, GridWithAFixedColumnCountFillsRowsFromTheUpperLeft) {
    auto* g = MakeGroup<GridLayoutGroup>({400, 400}, 5, {10, 10});
    g->cellSize = {100, 80};
    g->spacing = {10, 10};
    g->padding = {5, 5, 5, 5};
    g->constraint = GridConstraint::FixedColumnCount;
    // Columns are 110 apart and rows 90, which is cell plus spacing; the children's own 10 by 10
    // is replaced by the cell size.
    g->constraintCount = 2;
    Rebuild();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ExpectRectNear(
            FromTopLeft(*children[static_cast<size_t>(i)]),
            {5.0f + 110.0f * static_cast<float>(i % 2), 5.0f + 90.0f * static_cast<float>(i / 2), 100, 80});
    }
    // The last child is in column 0, row 2, so 5 + 2 * 90 = 185 down. With the group's left edge
    // at 340 and its top at 1160, that is x 345 and y 1160 - 185 - 80 = 895.
    ExpectRectNear(children[4]->CanvasRect(), {345, 895, 100, 80});
}

TEST_F(LayoutTest, FlexibleGridFitsColumnsToTheWidthAndAlignsTheBlock) {
    auto* g = MakeGroup<GridLayoutGroup>({340, 400}, 5, {10, 10});
    g->cellSize = {100, 80};
    g->spacing = {10, 10};
    g->padding = {5, 5, 5, 5};
    g->childAlignment = TextAnchor::UpperCenter;
    Rebuild();
    // Three columns fit; the 320-wide block is centred in the 330 inside the padding.
    ExpectRectNear(FromTopLeft(*children[0]), {10, 5, 100, 80});
    ExpectRectNear(FromTopLeft(*children[2]), {230, 5, 100, 80});
    // A fourth column would need 430, so this child starts the second row. That row is not full,
    // yet it starts at the block's left edge and is not centred by itself.
    ExpectRectNear(FromTopLeft(*children[3]), {10, 95, 100, 80});
    g->startCorner = GridCorner::UpperRight;
    Rebuild();
    ExpectRectNear(FromTopLeft(*children[0]), {230, 5, 100, 80});
}

TEST_F(LayoutTest, ContentSizeFitterSizesAGroupToItsChildren) {
    auto* v = MakeGroup<VerticalLayoutGroup>({300, 10}, 3, {100, 50});
    v->padding = {0, 0, 10, 10};
    v->spacing = 10;
    v->childForceExpandHeight = false;
    group->SetPivot({0.5f, 1});
    // With the pivot at the top centre this puts the top edge at 960, so that resizing moves only
    // the bottom edge.
    group->SetAnchoredPosition({0, 0});
    auto* fitter = group->Owner().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    Rebuild();
    // Three children of 50, two gaps of 10 and 20 of padding make 190.
    EXPECT_NEAR(group->Size().y, 190, 1e-3f);
    EXPECT_NEAR(group->Size().x, 300, 1e-3f) << "the unconstrained axis keeps its size";
    EXPECT_NEAR(group->CanvasRect().yMax(), 960, 1e-3f) << "a top pivot grows downwards";
    ExpectRectNear(FromTopLeft(*children[2]), {0, 130, 100, 50});

    fitter->horizontalFit = FitMode::MinSize;
    Rebuild();
    // The row controls no widths, so a child's own width is also its minimum, and the widest is
    // 100.
    EXPECT_NEAR(group->Size().x, 100, 1e-3f);
}

TEST_F(LayoutTest, ContentSizeFitterOnGridAndTextUsesTheirPreferredSizes) {
    auto* g = MakeGroup<GridLayoutGroup>({400, 10}, 5, {10, 10});
    g->cellSize = {100, 80};
    g->spacing = {10, 10};
    g->padding = {5, 5, 5, 5};
    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 2;
    group->Owner().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;

    RectTransform* label = MakeRect("Label", canvas, {0, 0}, {10, 10});
    auto* text = label->Owner().AddComponent<Text>();
    // The longer line shows as "World!!", 7 characters once the tags are gone.
    text->text = "Hello\n<b>World</b>!!";
    text->fontSize = 20;
    auto* fit = label->Owner().AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = FitMode::PreferredSize;
    Rebuild();
    // Five cells in two columns make three rows.
    EXPECT_NEAR(group->Size().y, 10 + 3 * 80 + 2 * 10, 1e-3f);
    // The estimate: half the font size a character, 1.2 font sizes a line; tags are not counted.
    EXPECT_NEAR(label->Size().x, 0.5f * 20 * 7, 1e-3f);
    EXPECT_NEAR(label->Size().y, 20 * 1.2f * 2, 1e-3f);

    // Nothing on the label itself changes, yet the next rebuild must ask for the new measure
    // instead of keeping the size it found before.
    TextMetrics::SetMeasure([](const std::string&, int, FontStyle, float) { return Vec2{123, 45}; });
    Rebuild();
    EXPECT_EQ(label->Size(), (Vec2{123, 45}));
}

TEST_F(LayoutTest, NestedGroupsReadTheirChildrensSizesBottomUp) {
    auto* list = MakeGroup<VerticalLayoutGroup>({500, 10}, 0, {});
    list->childControlHeight = list->childControlWidth = true;
    list->childForceExpandHeight = false;
    list->spacing = 5;
    list->padding = {0, 0, 0, 0};
    list->Owner().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (int r = 0; r < 2; ++r) {
        RectTransform* row = MakeRect("Row" + std::to_string(r), group, {0, 0}, {10, 10});
        auto* h = row->Owner().AddComponent<HorizontalLayoutGroup>();
        h->padding = {0, 0, 4, 6};
        h->childForceExpandWidth = false;
        for (int i = 0; i < 3; ++i)
            MakeRect("Cell", row, {0, 0}, {100, 40});
        rows.push_back(row);
    }
    // One pass has to be enough. A row's height of 4 + 40 + 6 = 50 must be known before the list
    // can size itself and place its rows, so sizes are gathered from the innermost groups
    // outwards.
    StepFrames(1); // the frame's layout pass, no forcing
    EXPECT_NEAR(group->Size().y, 50 + 5 + 50, 1e-3f);
    ExpectRectNear(FromTopLeft(*rows[1]), {0, 55, 500, 50});
    Rect cell = rows[1]->GetTransform().Child(2)->Owner().GetComponent<RectTransform>()->CanvasRect();
    // The y of a canvas rectangle is its bottom edge, so the offset is the row's bottom padding of
    // 6, not the 4 at its top.
    ExpectRectNear(cell, {rows[1]->CanvasRect().x + 200, rows[1]->CanvasRect().y + 6, 100, 40});
}

TEST_F(LayoutTest, ForceRebuildLaysOutAtOnceAndTheFramePassKeepsItCurrent) {
    auto* h = MakeGroup<HorizontalLayoutGroup>({600, 100}, 2, {100, 100});
    h->childForceExpandWidth = false;
    // A 100-wide child centred in the 600-wide group starts at (600 - 100) / 2 = 250.
    EXPECT_NEAR(FromTopLeft(*children[1]).x, 250, 1e-3f) << "not laid out yet: still centred";
    LayoutRebuilder::ForceRebuild(*group);
    EXPECT_NEAR(FromTopLeft(*children[1]).x, 100, 1e-3f);
    RectTransform* extra = MakeRect("Extra", group, {0, 0}, {100, 100});
    StepFrames(1);
    EXPECT_NEAR(FromTopLeft(*extra).x, 200, 1e-3f);
    // The transform has to agree with the rectangle in the same frame, or code that reads
    // positions from it would lag behind the layout.
    EXPECT_EQ(extra->GetTransform().LocalPosition().x, extra->PivotInParent().x);
}

} // namespace
