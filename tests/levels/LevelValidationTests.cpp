// Every level file on disk, one case each: it loads through the game flow by its number without a
// warning, what it names exists, its enemy list is complete and its character starts on a surface
// inside the camera bounds.

#include "gameplay/GamePlaySceneFixture.h"
#include "levels/LevelFiles.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/enemies/BaseEnemy.h"
#include "gameplay/player/PlaneChecker.h"
#include "gameplay/player/PlayerController.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Follows every "$template" and "$asset" of a template and of the templates it names; records the
// ones that do not resolve, with the file that names them.
void CollectMissing(const std::string& resource, const Json& node, std::set<std::string>& visited,
                    std::vector<std::string>& missing) {
    if (node.is_object()) {
        for (const char* key : {"$template", "$asset"}) {
            auto it = node.find(key);
            if (it == node.end()) continue;
            if (!it->is_string()) {
                missing.push_back(resource + ": " + key + " is not a path");
                continue;
            }
            const std::string path = it->get<std::string>();
            // A template or animator is JSON; an asset may also be a picture or a sound.
            const bool found = Resources::Exists(path) ||
                               (std::string(key) == "$asset" &&
                                (Resources::Exists(path, ".png") || Resources::Exists(path, ".wav")));
            if (!found) {
                missing.push_back(resource + ": " + key + " \"" + path + "\"");
                continue;
            }
            if (std::string(key) == "$template" && visited.insert(path).second) {
                Result<Json> inner = Resources::ReadJson(path);
                if (inner)
                    CollectMissing(path, *inner, visited, missing);
                else
                    missing.push_back(path + ": " + inner.Error());
            }
        }
        for (auto& [key, value] : node.items())
            CollectMissing(resource, value, visited, missing);
    } else if (node.is_array()) {
        for (auto& value : node)
            CollectMissing(resource, value, visited, missing);
    }
}

// The enemies' animator reports each clip it plays as a warning in normal play; that says nothing
// about the level.
bool IsPlayChatter(const LogLine& line) {
    return line.text.rfind("PlayAnim: ", 0) == 0;
}

std::vector<std::string> WarningsAndErrors(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const LogLine& line : log.Lines())
        if (line.level >= LogLevel::Warning && !IsPlayChatter(line)) lines.push_back(line.text);
    return lines;
}

class LevelFileCheck : public GamePlaySceneTest, public ::testing::WithParamInterface<LevelFile> {};

TEST_P(LevelFileCheck, LoadsByItsNumberAndStartsPlayable) {
    const LevelFile& file = GetParam();
    const std::string where = "assets/" + file.ResourcePath() + ".json";
    ASSERT_GT(file.number, 0) << where << ": a level file is named Level_<number>";

    // The index: the file's own name is the one in its file name.
    Result<Json> json = Resources::ReadJson(file.ResourcePath());
    ASSERT_TRUE(json) << where << ": " << json.Error();
    EXPECT_EQ(json->value("name", std::string()), file.stem) << where << ": the level's name";

    std::set<std::string> visited;
    std::vector<std::string> missing;
    CollectMissing(file.ResourcePath(), *json, visited, missing);
    for (const std::string& entry : missing)
        ADD_FAILURE() << where << " does not resolve " << entry;

    log.Clear();
    LevelData* level = Load(file.number, file.IsTutorial(), file.IsSpecial());
    ASSERT_NE(level, nullptr) << where;
    EXPECT_EQ(level->Owner().Name(), file.stem) << "level " << file.number << " reaches " << where;
    // Points instead of a health bar in the special folder's levels and in no other.
    EXPECT_EQ(GamePlayData::isSpecialMode, file.IsSpecial()) << where;
    EXPECT_EQ(level->isModeSpecial, file.IsSpecial()) << where << ": LevelData's isModeSpecial";

    // Every enemy in the level's tree is counted, and nothing else.
    std::set<const BaseEnemy*> listed;
    for (auto& entry : level->enemies) {
        if (!entry) {
            ADD_FAILURE() << where << ": an enemy entry names nothing";
            continue;
        }
        EXPECT_TRUE(listed.insert(entry.Get()).second)
            << where << ": " << entry->GetTransform().Path() << " is listed twice";
    }
    std::set<const BaseEnemy*> inTree;
    for (BaseEnemy* enemy : level->Owner().GetComponentsInChildren<BaseEnemy>(true)) {
        inTree.insert(enemy);
        EXPECT_TRUE(listed.count(enemy))
            << where << ": " << enemy->GetTransform().Path() << " is missing from the enemy list";
    }
    for (const BaseEnemy* enemy : listed)
        EXPECT_TRUE(inTree.count(enemy))
            << where << ": " << enemy->GetTransform().Path() << " is listed but not in the level";
    EXPECT_FALSE(listed.empty()) << where << ": a level without enemies cannot be won";

    // The character stands where it is placed, on a surface, between the camera bounds.
    PlayerController* player = PlayerController::Instance.Get();
    ASSERT_NE(player, nullptr) << where;
    EXPECT_EQ(player->isModeSpecial, file.IsSpecial()) << where << ": the character shows points";
    if (file.IsSpecial()) {
        EXPECT_GT(player->GetCurrentHealth(), 0) << where << ": the character's points";
    }
    const Vec3 start = player->GetTransform().Position();
    StepSeconds(1.0f);
    const Vec3 settled = player->GetTransform().Position();
    EXPECT_LT(Vec3::Distance(start, settled), 0.05f) << where << ": the character moves before play";
    EXPECT_FALSE(player->isFall) << where;
    ASSERT_TRUE(player->bottomPlaneChecker) << where;
    EXPECT_NE(player->bottomPlaneChecker->GetData(), nullptr) << where << ": nothing under the character";
    ASSERT_TRUE(level->minPos && level->maxPos) << where << ": the camera bounds";
    const float low = level->minPos->transform.Position().y;
    const float high = level->maxPos->transform.Position().y;
    EXPECT_LT(low, high) << where;
    EXPECT_GE(settled.y, low) << where << ": the character starts below the camera bounds";
    EXPECT_LE(settled.y, high) << where << ": the character starts above the camera bounds";

    for (const std::string& line : WarningsAndErrors(log))
        ADD_FAILURE() << where << " logs: " << line;
}

INSTANTIATE_TEST_SUITE_P(Files, LevelFileCheck, ::testing::ValuesIn(LevelFilesOnDisk()),
                         [](const ::testing::TestParamInfo<LevelFile>& info) { return info.param.Name(); });

} // namespace
