/*
 * Checks the point list of a line renderer, its handling of bad indices, the switch between world
 * and local points, and the reading of authored fields. Most tests work on one line made on first
 * use, while the last one builds its own from a template.
 */
#include "support/TestWorld.h"

#include "engine/core/Template.h"
#include "engine/render/LineRenderer.h"

using namespace engine;

namespace {

class LineRendererTest : public TestWorld {
protected:
    // Creates the object on the first call and returns the same component afterwards, so a test
    // that does not call it leaves the world without this line.
    LineRenderer* line() {
        if (!_line) _line = world().CreateObject("Line")->AddComponent<LineRenderer>();
        return _line;
    }
    LineRenderer* _line = nullptr;
};

TEST_F(LineRendererTest, CountGrowsWithOriginPointsAndShrinksFromTheEnd) {
    line()->SetPositionCount(2);
    line()->SetPosition(0, {1, 2, 3});
    line()->SetPosition(1, {4, 5, 6});
    line()->SetPositionCount(3);
    EXPECT_EQ(line()->PositionCount(), 3);
    EXPECT_EQ(line()->GetPosition(1), Vec3(4, 5, 6));
    // A point added by growing the count starts at the origin, and the points before it keep their
    // values.
    EXPECT_EQ(line()->GetPosition(2), Vec3());
    line()->SetPositionCount(1);
    EXPECT_EQ(line()->Positions(), std::vector<Vec3>{Vec3(1, 2, 3)});
}

TEST_F(LineRendererTest, AnIndexOutsideTheLineIsLoggedAndChangesNothing) {
    line()->SetPositionCount(2);
    line()->SetPosition(2, {9, 9, 9});
    line()->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line()->Positions(), (std::vector<Vec3>{Vec3(), Vec3()}));
    EXPECT_EQ(line()->GetPosition(5), Vec3());
    // Two refused writes and one refused read make three errors. The read still returns a usable
    // value, the origin.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("LineRenderer on 'Line': SetPosition index 2", LogLevel::Error));
    // A negative count is treated as zero and empties the line.
    line()->SetPositionCount(-3);
    EXPECT_EQ(line()->PositionCount(), 0);
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
    line()->SetPositions({{1, 0, 0}});
    line()->GetTransform().SetPosition({0, 10, 0});
    // Points are taken as world positions by default, so moving the object has no effect until
    // useWorldSpace is turned off. Then (1, 0, 0) is offset by (0, 10, 0).
    EXPECT_EQ(line()->WorldPosition(0), Vec3(1, 0, 0));
    line()->useWorldSpace = false;
    EXPECT_EQ(line()->WorldPosition(0), Vec3(1, 10, 0));
}

TEST_F(LineRendererTest, AuthoredFieldsAreRead) {
    Template tpl("line template", {{"name", "Beam"},
                                   {"components",
                                    {{{"type", "LineRenderer"},
                                      {"enabled", false},
                                      {"positions", {{0, 0, 0}, {0, 0, 5}}},
                                      {"startWidth", 0.5},
                                      {"endWidth", 0.1},
                                      {"startColor", "#FF0000"},
                                      {"useWorldSpace", false}}}}});
    auto* lr = world().Instantiate(tpl)->GetComponent<LineRenderer>();
    ASSERT_NE(lr, nullptr);
    EXPECT_FALSE(lr->Enabled());
    EXPECT_EQ(lr->PositionCount(), 2);
    EXPECT_EQ(lr->GetPosition(1), Vec3(0, 0, 5));
    EXPECT_FLOAT_EQ(lr->startWidth, 0.5f);
    EXPECT_FLOAT_EQ(lr->endWidth, 0.1f);
    EXPECT_EQ(lr->startColor, Color::Red());
    // The template gives no end colour, so the default white remains.
    EXPECT_EQ(lr->endColor, Color::White());
    EXPECT_FALSE(lr->useWorldSpace);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

} // namespace
