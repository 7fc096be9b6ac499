// A new player's first session, headless, from a fresh data folder: the loading scene, then the
// gameplay scene through the three tutorials and the first three levels to the home screen, each
// level won by dragging and releasing the pointer and every screen passed by tapping its buttons.

#include "screens/flow/LevelFlowFixture.h"

#include "core/data/CharacterKey.h"
#include "core/data/GameData.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/ingame/GameCanvas.h"
#include "screens/popups/PopupRate.h"
#include "screens/result/PopupTutorialComplete.h"
#include "screens/result/PopupWin.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace engine;

namespace {

class FirstSession : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        // The loading scene brings its own foundation root.
        world().DestroyNow(root);
        root = nullptr;
        NoWorldTimeService();
    }

    // The real assets, with the world-time service at an address where nothing answers: the
    // device's clock counts the open.
    void NoWorldTimeService() {
        const fs::path real = Resources::BuildRoot();
        const fs::path copy = fs::path(dataDir) / "assets";
        fs::create_directories(copy / "Settings");
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "Settings")
                fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(real / "Settings"))
            if (entry.path().filename() != "WorldTime.json")
                fs::create_symlink(entry.path(), copy / "Settings" / entry.path().filename());
        std::ofstream(copy / "Settings" / "WorldTime.json")
            << R"({"$record": "WorldTimeSettings", "apiUrl": "http://127.0.0.1:1/api/ip", "timeoutSeconds": 2})";
        Resources::SetRoot(copy.string());
        Resources::ClearCache();
    }

    // One shot as a finger makes it: pressed, dragged 80 px at `degrees` (counter-clockwise from the
    // right), released; then the character's flight and landing.
    void Shoot(int degrees) {
        const float a = static_cast<float>(degrees) * 3.14159265f / 180.0f;
        const Vec2 anchor(270.0f, 480.0f);
        const Vec2 to = anchor + Vec2(std::cos(a), std::sin(a)) * 80.0f;
        Input::PointerDown(anchor);
        Frames(1);
        Input::PointerMove(to);
        Frames(1);
        Input::PointerUp(to);
        Frames(1);
        auto character = [] { return PlayerController::Instance.Get(); };
        FramesUntil([&] { return !character() || character()->isMove || character()->IsDeath(); }, 60);
        FramesUntil(
            [&] {
                return !character() || character()->IsDeath() ||
                       (!character()->isMove && !character()->isShooting);
            },
            300);
        Frames(60);
    }
    // Plays the running level with these shots from its start; it must end won.
    void Play(const std::vector<int>& shots) {
        ASSERT_TRUE(FramesUntil([] { return GamePlayData::isPlay; }, 120));
        Frames(2);
        for (int degrees : shots) {
            if (GamePlayData::isEndGame) break;
            Shoot(degrees);
        }
        ASSERT_TRUE(FramesUntil([] { return GamePlayData::isEndGame; }, 120))
            << "level " << GamePlayData::level;
        ASSERT_TRUE(GamePlayData::pass) << "level " << GamePlayData::level << " was lost";
    }
    // The tutorial overlay's tap, the level's shots, then the completion popup's button.
    void PlayTutorial(int number, const std::vector<int>& shots) {
        SCOPED_TRACE("tutorial " + std::to_string(number));
        TutorialCanvas* overlay = TutorialCanvas::Setup();
        ASSERT_TRUE(FramesUntil([&] { return Showing(overlay); }, 120));
        ASSERT_TRUE(GamePlayData::isTutorial);
        ASSERT_EQ(GamePlayData::level, number);
        Frames(20);
        Tap(overlay, "TapToStart");
        Play(shots);
        PopupTutorialComplete* done = PopupTutorialComplete::Setup();
        ASSERT_TRUE(FramesUntil([&] { return Showing(done); }, 400));
        EXPECT_EQ(done->text->text, "TUTORIAL " + std::to_string(number));
        Frames(20);
        Tap(done, "Panel/BtnContinue");
    }
    // The level right after the tutorial, then the win popup's claim.
    void PlayLevel(int number, const std::vector<int>& shots) {
        SCOPED_TRACE("level " + std::to_string(number));
        ASSERT_FALSE(GamePlayData::isTutorial);
        ASSERT_EQ(GamePlayData::level, number);
        ASSERT_TRUE(FramesUntil([] { return Showing(GameCanvas::instance.Get()); }, 60));
        Play(shots);
        PopupWin* win = PopupWin::Setup();
        ASSERT_TRUE(FramesUntil([&] { return Showing(win); }, 400));
        EXPECT_EQ(win->textLevel->text, "LEVEL " + std::to_string(number));
        ASSERT_TRUE(FramesUntil([&] { return win->btnClaim->IsInteractable(); }, 300));
        Frames(150);
        Tap(win, "Panel/BtnClaim");
        ASSERT_TRUE(FramesUntil([&] { return !Showing(win); }, 300));
    }

    // The events of these names, in order, with their first parameters.
    std::vector<std::string> Journey() {
        std::vector<std::string> out;
        WaitForStandIns();
        MainThread::Drain();
        for (const auto& e : sdk::AnalyticsService::Get().Analytics().Events()) {
            std::string line;
            if (e.name == "level_start")
                line = "start";
            else if (e.name == "level_end")
                line = "end";
            else if (e.name == "earn_virtual_currency")
                line = "earn";
            else
                continue;
            for (const auto& p : e.parameters) {
                if (p.Name() == "time_spent" || p.Name() == "point") continue;
                line += " " + p.Name() + "=" + ValueText(p);
            }
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(FirstSession, LoadingThenThreeTutorialsBetweenTheFirstThreeLevelsThenHome) {
    ASSERT_TRUE(world().LoadScene("Loading"));
    ASSERT_TRUE(FramesUntil([&] { return world().ActiveSceneName() == "GamePlay"; }, 10 * 60));
    EXPECT_FALSE(sdk::AdScreen::IsShowing()) << "no app-open ad on the first open";
    EXPECT_EQ(SystemData::Money(), 100);
    EXPECT_EQ(GameData::TotalBoosterSpeed(), 2);

    PlayTutorial(1, {0});
    EXPECT_EQ(SystemData::CountTutorialFinish(), 1);
    EXPECT_EQ(SystemData::Level(), 1);
    PlayLevel(1, {0});
    EXPECT_EQ(SystemData::Level(), 2);
    EXPECT_EQ(SystemData::Money(), 190);

    PlayTutorial(2, {0});
    EXPECT_EQ(SystemData::CountTutorialFinish(), 2);
    PlayLevel(2, {0, 200, 80});
    EXPECT_EQ(SystemData::Level(), 3);
    EXPECT_EQ(SystemData::Money(), 280);

    PlayTutorial(3, {350, 150, 0});
    EXPECT_EQ(SystemData::CountTutorialFinish(), 3);
    PlayLevel(3, {40, 200, 0, 200, 260, 160, 0});

    // Every open so far was today: the player is asked for a rating, and closing it goes home.
    auto* rate = Quenworth::Scripts::GameUI::Popup::PopupRate::instance.Get();
    ASSERT_TRUE(FramesUntil(
        [&] {
            rate = Quenworth::Scripts::GameUI::Popup::PopupRate::instance.Get();
            return Showing(rate);
        },
        120));
    EXPECT_FALSE(Showing(HomeCanvas::Instance.Get()));
    Frames(20);
    Tap(rate, "Panel/CloseButton");
    ASSERT_TRUE(FramesUntil([] { return Showing(HomeCanvas::Instance.Get()); }, 120));
    EXPECT_FALSE(GamePlayData::isTutorial);
    EXPECT_EQ(HomeCanvas::Instance->textLevel->text, "LEVEL 4");

    // Saved: the progress and the coins; the skin table has nothing to keep, since the basic skin
    // counts as unlocked by its asset and no other skin was reached.
    EXPECT_EQ(Prefs::GetInt("Level", 0), 4);
    EXPECT_EQ(Prefs::GetInt("CountTutorialFinish", 0), 3);
    EXPECT_EQ(Prefs::GetInt("Resource_Money", 0), 370);
    EXPECT_EQ(Prefs::GetString("CurrentCharacter", ""), "Basic");
    EXPECT_EQ(Prefs::GetString("JsonCharacterDatas", ""), "");
    ASSERT_TRUE(GameData::CharacterDatas().contains(CharacterKey::Basic));
    EXPECT_TRUE(GameData::CharacterDatas().at(CharacterKey::Basic)->IsUnlocked());
    ASSERT_TRUE(GameData::CharacterDatas().contains(CharacterKey::Pirate));
    EXPECT_FALSE(GameData::CharacterDatas().at(CharacterKey::Pirate)->IsUnlocked())
        << "3 of its 4 levels won";

    // The levels' analytics, in order: a tutorial's end comes before the next level's start.
    const std::string start = " skin=Basic is_special=False";
    const std::string won = " method= pass=True is_special=False star=3";
    EXPECT_EQ(Journey(), (std::vector<std::string>{
                             "start level=1" + start, "end level=1" + won, "start level=1" + start,
                             "end level=1" + won, "earn from=popup_win value=90", "start level=2" + start,
                             "end level=2" + won, "start level=2" + start, "end level=2" + won,
                             "earn from=popup_win value=90", "start level=3" + start, "end level=3" + won,
                             "start level=3" + start, "end level=3" + won, "earn from=popup_win value=90"}));
    std::vector<std::string> screens;
    for (const auto& parameters : Sent("popup_appear"))
        if (parameters[0] != "name=Loading") screens.push_back(parameters[0].substr(5));
    const std::vector<std::string> round = {"TutorialCanvas", "PopupTutorialComplete", "GameCanvas",
                                            "PopupWin"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), round.begin(), round.end());
    expected.push_back("PopupRate");
    expected.push_back("HomeCanvas");
    EXPECT_EQ(screens, expected);
    // The saved level is reported before the level's end is.
    std::vector<std::string> records = Records();
    auto at = [&](const std::string& record) {
        return std::find(records.begin(), records.end(), record) - records.begin();
    };
    EXPECT_LT(at("property level_max=2.0"), static_cast<long>(records.size()));
    EXPECT_LT(at("property level_max=4.0"), static_cast<long>(records.size()));
    const auto firstNormalEnd =
        std::find(records.begin() + at("property level_max=2.0"), records.end(), "level_end");
    EXPECT_NE(firstNormalEnd, records.end()) << "level_max=2.0 comes before the first level's level_end";
}

} // namespace
