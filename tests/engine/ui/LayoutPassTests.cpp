// The frame's layout pass runs over a canvas only while something it reads changes, and picks up
// every kind of change as it did when it ran each frame.

#include "UiTestWorld.h"

#include "engine/render/Sprite.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>

using namespace engine;

namespace {

// Counts the layout pass's visits to its object.
class PassCounter : public Component, public ILayoutController {
public:
    int passes = 0;
    // SetLayout comes with an axis, so counting axis 0 alone makes a pass over both axes add one.
    void SetLayout(int axis) override { passes += axis == 0; }
    // Being constant, this never looks like a change to the pass, so the counter does not cause
    // the passes it counts.
    uint64_t LayoutInputs() const override { return 0; }
};

// Holds a row of three 100-wide items, which settle with their left edges at 0, 100 and 200; the
// checks below are measured against that. The members are public because the lambdas in the
// LayoutChange table are not part of the class and reach them through a reference.
class LayoutPassTest : public UiTestWorld {
public:
    void SetUp() override {
        UiTestWorld::SetUp();
        canvas = MakeCanvas("Canvas");
        group = MakeRect("Group", canvas, {0, 0}, {600, 100});
        row = group->Owner().AddComponent<HorizontalLayoutGroup>();
        row->childForceExpandWidth = row->childForceExpandHeight = false;
        for (int i = 0; i < 3; ++i)
            items.push_back(MakeRect("Item" + std::to_string(i), group, {0, 0}, {100, 100}));
    }
    // Does not append to items; a caller that wants the new item there pushes it itself.
    RectTransform* AddItem(const std::string& name, float width) {
        return MakeRect(name, group, {0, 0}, {width, 100});
    }
    void DestroyLater(SceneObject& object) { world().Destroy(&object); }
    // Left edge of an item from the group's left edge.
    float Left(const RectTransform& rt) const { return rt.CanvasRect().x - group->CanvasRect().x; }

    RectTransform* canvas = nullptr;
    RectTransform* group = nullptr;
    HorizontalLayoutGroup* row = nullptr;
    std::vector<RectTransform*> items;
};

TEST_F(LayoutPassTest, AnUnchangedCanvasIsNotLaidOutAgainUntilSomethingInItChanges) {
    RectTransform* other = MakeCanvas("Other");
    MakeRect("Panel", other, {0, 0}, {10, 10});
    auto* counter = canvas->Owner().AddComponent<PassCounter>();
    auto* otherCounter = other->Owner().AddComponent<PassCounter>();
    // The row's first pass moves its items and the second finds nothing left to change; the other
    // canvas's first pass already changed nothing.
    StepFrames(2);
    EXPECT_EQ(counter->passes, 2);
    EXPECT_EQ(otherCounter->passes, 1);
    StepFrames(20);
    EXPECT_EQ(counter->passes, 2);
    EXPECT_EQ(otherCounter->passes, 1);

    // Costs two passes, as at the start: one moves the neighbours, the next finds nothing left to
    // change, and the third frame stays idle.
    items[0]->SetSizeDelta({150, 100});
    StepFrames(3);
    EXPECT_EQ(counter->passes, 4);
    EXPECT_EQ(otherCounter->passes, 1) << "the other canvas did not change";
    EXPECT_NEAR(Left(*items[1]), 150, 1e-3f);
}

TEST_F(LayoutPassTest, ACanvasCarriedAroundThroughItsTransformIsNotLaidOutAgainAndKeepsItsLayout) {
    // A world-space bar over a character: something moves the canvas's root every frame.
    SceneObject* character = world().CreateObject("Character");
    RectTransform* bar = MakeCanvas("Bar", 0, &character->transform);
    bar->Owner().GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    bar->SetSizeDelta({300, 100});
    // Placed at the bar's lower-left corner, so in canvas space its rectangle starts at x 0
    // wherever the bar itself goes.
    RectTransform* fill = MakeRect("Fill", bar, {0, 0}, {100, 100}, {0, 0}, {0, 0}, {0, 0});
    auto* counter = bar->Owner().AddComponent<PassCounter>();
    auto* screenCounter = canvas->Owner().AddComponent<PassCounter>();
    // Lets the first passes run out, so that the counts taken next can grow only through what the
    // loop does.
    StepFrames(3);
    const int barPasses = counter->passes;
    const int screenPasses = screenCounter->passes;
    const Vec2 fillPlace = fill->AnchoredPosition();

    for (int i = 1; i <= 10; ++i) {
        bar->GetTransform().SetPosition({0.5f * static_cast<float>(i), 2.0f, -4.0f});
        // Odd steps mirror the bar and even ones turn it back, so the last step, i = 10, leaves it
        // at x = 5 with a scale of 1.
        bar->GetTransform().SetLocalScale({i % 2 ? -1.0f : 1.0f, 1.0f, 1.0f});
        StepFrames(1);
    }
    EXPECT_EQ(counter->passes, barPasses) << "a move of the whole canvas changes no layout in it";
    EXPECT_EQ(screenCounter->passes, screenPasses) << "nor in another canvas";
    EXPECT_NEAR(bar->GetTransform().Position().x, 5.0f, 1e-5f) << "the canvas stays where it was put";
    EXPECT_EQ(fill->AnchoredPosition(), fillPlace);
    EXPECT_NEAR(fill->CanvasRect().x, 0.0f, 1e-3f);

    // What changes inside it is still laid out, the moves made since included.
    fill->SetSizeDelta({50, 100});
    StepFrames(1);
    EXPECT_GT(counter->passes, barPasses);
    EXPECT_NEAR(fill->CanvasRect().width, 50.0f, 1e-3f);
    EXPECT_NEAR(bar->GetTransform().Position().x, 5.0f, 1e-5f);
}

// One entry of the table below. Its callbacks get the running fixture, and the name doubles as the
// test's name.
struct LayoutChange {
    const char* name;
    std::function<void(LayoutPassTest&)> prepare; // before the row settles
    std::function<void(LayoutPassTest&)> change;  // after it has settled
    std::function<void(LayoutPassTest&)> check;   // after one more frame
    // GoogleTest finds this by the argument's type and prints the name instead of the object's raw
    // bytes.
    friend void PrintTo(const LayoutChange& c, std::ostream* os) { *os << c.name; }
};

class LayoutChanges : public LayoutPassTest, public ::testing::WithParamInterface<LayoutChange> {};

TEST_P(LayoutChanges, AreLaidOutInTheNextFrame) {
    // A null prepare becomes an empty std::function, and calling that would throw.
    if (GetParam().prepare) GetParam().prepare(*this);
    // Enough frames for the passes to die down. If one were still due from the set-up, it would
    // lay the change out anyway and hide that the change had gone unnoticed.
    StepFrames(5);
    GetParam().change(*this);
    // A single frame, so a change that is picked up a frame late fails.
    StepFrames(1);
    GetParam().check(*this);
}

// Each entry disturbs the settled row in its own way, and the expected numbers follow from the
// 100-wide items: a spacing of 10 puts the third at 2 * 110 = 220, and losing the first moves the
// third from 200 to 100. Some entries write plain fields or the transform, with no layout call to
// announce the change. The names become part of the test names, so they must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LayoutChanges,
    ::testing::Values(
        LayoutChange{"GroupSetting", nullptr, [](LayoutPassTest& t) { t.row->spacing = 10; },
                     [](LayoutPassTest& t) { EXPECT_NEAR(t.Left(*t.items[2]), 220, 1e-3f); }},
        LayoutChange{
            "ElementSetting",
            [](LayoutPassTest& t) {
                // The preferred width of an element counts only while the row controls widths.
                t.row->childControlWidth = true;
                t.items[0]->Owner().AddComponent<LayoutElement>()->preferredWidth = 100;
            },
            [](LayoutPassTest& t) { t.items[0]->Owner().GetComponent<LayoutElement>()->preferredWidth = 40; },
            [](LayoutPassTest& t) { EXPECT_NEAR(t.Left(*t.items[1]), 40, 1e-3f); }},
        LayoutChange{"TextWrittenDirectly",
                     [](LayoutPassTest& t) {
                         // The row does not control widths here, so the item sizes itself to its
                         // text and the row only places it.
                         auto* fit = t.items[0]->Owner().AddComponent<ContentSizeFitter>();
                         fit->horizontalFit = FitMode::PreferredSize;
                         t.items[0]->Owner().AddComponent<Text>()->fontSize = 20; // 10 units a character
                     },
                     [](LayoutPassTest& t) {
                         // 30 characters at 10 units each give the 300 checked below.
                         t.items[0]->Owner().GetComponent<Text>()->text = "abcdefghijklmnopqrstuvwxyz0123";
                     },
                     [](LayoutPassTest& t) { EXPECT_NEAR(t.items[0]->Size().x, 300, 1e-3f); }},
        LayoutChange{"SpriteWrittenDirectly",
                     [](LayoutPassTest& t) {
                         // With widths controlled, an image asks for its sprite's width, so the
                         // 64-wide sprite makes the item 64 wide.
                         t.row->childControlWidth = true;
                         t.items[1]->Owner().AddComponent<Image>();
                     },
                     [](LayoutPassTest& t) {
                         auto sprite = std::make_shared<Sprite>();
                         sprite->size = {64, 64};
                         t.items[1]->Owner().GetComponent<Image>()->sprite = sprite;
                     },
                     [](LayoutPassTest& t) { EXPECT_NEAR(t.items[1]->Size().x, 64, 1e-3f); }},
        LayoutChange{"ChildDeactivated", nullptr,
                     [](LayoutPassTest& t) { t.items[0]->Owner().SetActive(false); },
                     [](LayoutPassTest& t) { EXPECT_NEAR(t.Left(*t.items[2]), 100, 1e-3f); }},
        LayoutChange{
            "ChildMovedUnderAnotherChild", nullptr,
            [](LayoutPassTest& t) { t.items[0]->GetTransform().SetParent(&t.items[1]->GetTransform()); },
            [](LayoutPassTest& t) { EXPECT_NEAR(t.Left(*t.items[1]), 0, 1e-3f); }},
        LayoutChange{"ChildAdded", nullptr,
                     [](LayoutPassTest& t) {
                         t.items.push_back(t.AddItem("Item3", 50));
                         // The order is now 1, 2, 3, 0, which puts the 50-wide newcomer at 200 and
                         // the old first item at 250.
                         t.items.front()->GetTransform().SetAsLastSibling();
                     },
                     [](LayoutPassTest& t) {
                         EXPECT_NEAR(t.Left(*t.items[3]), 200, 1e-3f);
                         EXPECT_NEAR(t.Left(*t.items[0]), 250, 1e-3f);
                     }},
        LayoutChange{"ChildDestroyed", nullptr,
                     [](LayoutPassTest& t) { t.DestroyLater(t.items[0]->Owner()); },
                     [](LayoutPassTest& t) { EXPECT_NEAR(t.Left(*t.items[2]), 100, 1e-3f); }},
        LayoutChange{"ChildMovedToTheFront", nullptr,
                     [](LayoutPassTest& t) { t.items[2]->GetTransform().SetAsFirstSibling(); },
                     [](LayoutPassTest& t) { EXPECT_NEAR(t.Left(*t.items[2]), 0, 1e-3f); }},
        LayoutChange{
            "ChildMovedThroughItsTransform", nullptr,
            [](LayoutPassTest& t) {
                // The row owns the places of its items, so a position written from outside lasts
                // only until the next pass brings the item back to 100.
                t.items[1]->GetTransform().SetLocalPosition({-500, 0, 0});
            },
            [](LayoutPassTest& t) { EXPECT_NEAR(t.Left(*t.items[1]), 100, 1e-3f) << "placed again"; }},
        LayoutChange{"ScreenResized",
                     [](LayoutPassTest& t) {
                         t.group->SetAnchors({0, 0.5f}, {1, 0.5f});
                         // Anchored to both sides with a width delta of 0, the group is as wide as
                         // the canvas. At 540 the right-aligned items fill the last 300, so the
                         // first one starts at 240.
                         t.group->SetSizeDelta({0, 100});
                         t.row->childAlignment = TextAnchor::UpperRight;
                     },
                     [](LayoutPassTest&) { Screen::SetSize(540, 960); },
                     [](LayoutPassTest& t) { EXPECT_NEAR(t.Left(*t.items[0]), 540 - 300, 1e-3f); }}),
    [](const ::testing::TestParamInfo<LayoutChange>& info) { return std::string(info.param.name); });

} // namespace
