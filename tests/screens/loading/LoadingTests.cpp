// The loading scene as authored, over the ad stand-ins and a loopback world-time service.

#include "screens/loading/Loading.h"

#include "core/data/CharacterKey.h"
#include "core/data/GameData.h"
#include "core/time/WorldTimeAPI.h"
#include "core/time/WorldTimeSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/web/LoopbackServer.h"
#include "foundation/ads/AdsFixture.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using engine::DateTime;

namespace {

// Runs the real loading scene on top of the ad fixture. A test first picks how the world-time
// service behaves, then saves the state of earlier opens, then starts the scene and steps frames
// until the gameplay scene is active. The service must be chosen before the scene starts, since
// the clock reads its address from the settings asset.
class LoadingTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The scene brings its own foundation root.
        world().DestroyNow(root);
        // The object is gone, so the fixture's pointer is cleared to keep later code from using
        // it.
        root = nullptr;
    }
    void TearDown() override {
        // The server goes first, while the fixture it was used with is still in place.
        loopback.reset();
        AdsFixture::TearDown();
    }

    // The real assets, but the world-time service at `url`.
    void UseWorldTimeService(const std::string& url) {
        // Read before SetRoot below, which changes what BuildRoot is meant to describe for the
        // rest of the test.
        const fs::path real = engine::Resources::BuildRoot();
        const fs::path copy = fs::path(dataDir) / "assets";
        // Settings is made as a real folder and not as a link. The replaced file can then be
        // written here without touching the real assets.
        fs::create_directories(copy / "Settings");
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "Settings")
                fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
        // Links each settings file except the one that is written below; a link under that name
        // would send the write through to the real file.
        for (const auto& entry : fs::directory_iterator(real / "Settings"))
            if (entry.path().filename() != "WorldTime.json")
                fs::create_symlink(entry.path(), copy / "Settings" / entry.path().filename());
        // The url is pasted into the JSON as it is, so it must not contain quotes or backslashes.
        // The timeout is 2 s, well inside the 5 s that StartClockAndWaitForTheAnswer allows.
        std::ofstream(copy / "Settings" / "WorldTime.json")
            << R"({"$record": "WorldTimeSettings", "apiUrl": ")" << url << R"(", "timeoutSeconds": 2})";
        engine::Resources::SetRoot(copy.string());
        // Settings loaded earlier from the real root could still be in the cache, so it is emptied
        // after the root has changed.
        engine::Resources::ClearCache();
    }
    // A service that answers `datetime` at once.
    void ServeWorldTime(const std::string& datetime) {
        loopback = std::make_unique<LoopbackServer>();
        // The datetime is captured by value, because the handler runs after this function has
        // returned.
        loopback->server().Get("/api/ip", [datetime](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"datetime": ")" + datetime + R"("})", "application/json");
        });
        loopback->Start();
        // The url is asked for after Start, when the server is running.
        UseWorldTimeService(loopback->Url("/api/ip"));
    }
    // A service that never answers while the test runs.
    void HoldWorldTime() {
        loopback = std::make_unique<LoopbackServer>();
        // The handler keeps a plain pointer to the server that owns it, which stays valid as long
        // as loopback is not replaced while a request is held.
        LoopbackServer* server = loopback.get();
        loopback->server().Get("/api/ip", [server](const httplib::Request&, httplib::Response& response) {
            // Blocks the request for up to a minute or until the server releases it, which is far
            // longer than the game time the test waits for.
            server->HoldUntilReleased(std::chrono::milliseconds(60000));
            response.status = 503;
        });
        loopback->Start();
        UseWorldTimeService(loopback->Url("/api/ip"));
    }

    void StartLoadingScene() {
        // A failed assertion here leaves only this helper and not the calling test, though the
        // test is still marked as failed.
        ASSERT_TRUE(world().LoadScene("Loading"));
        ASSERT_EQ(world().ActiveSceneName(), "Loading");
    }
    Loading* Screen() {
        // Looks at root objects only and not at their children; null when none of them carries the
        // screen.
        for (engine::SceneObject* object : world().Roots())
            if (Loading* screen = object->GetComponent<Loading>()) return screen;
        return nullptr;
    }
    // Frames until the gameplay scene is in; false after `seconds` of game time. Notes any ad shown.
    bool FramesUntilGamePlay(float seconds) {
        // Counts frames at 60 per second, so 10 s are at most 600 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (world().ActiveSceneName() == "GamePlay") return true;
            // The player closes any ad at once.
            if (sdk::AdScreen::IsShowing()) {
                // The format is copied before the close, since Showing describes the ad only while
                // it is on screen.
                adShown = sdk::AdScreen::Showing()->format;
                sdk::AdScreen::CloseShowingAd();
            }
            Frames(1);
            // Adds up only the frames stepped here and is not reset between calls. Frames that a
            // test steps by itself are not in it.
            elapsed += 1.0f / 60.0f;
        }
        // The last frame of the loop may have brought the scene in, so the name is checked once
        // more.
        return world().ActiveSceneName() == "GamePlay";
    }

    // The network clock of the authored settings, started ahead of the scene and answered, so the
    // scene's own clock gives way to it and the count sees the answer.
    void StartClockAndWaitForTheAnswer() {
        engine::SceneObject* object = world().CreateObject("WorldTimeAPI");
        // The object is inactive while the component is added, so the clock does not start before
        // it has its settings. Activating it below starts it with them.
        object->SetActive(false);
        auto* clock = object->AddComponent<WorldTimeAPI>();
        clock->settings = engine::Resources::Load<WorldTimeSettings>("Settings/WorldTime");
        object->SetActive(true);
        // The deadline is in real time, because the reply comes over a real socket while game
        // frames can run much faster than the clock on the wall.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The flag is also expected when the service fails, so it tells that the clock has settled
        // on a time, not that the service answered. It stays false while a request is still open.
        while (!clock->IsTimeLodaed && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            // A short pause per frame gives the request real time to finish and keeps the loop
            // from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(clock->IsTimeLodaed);
    }

    std::unique_ptr<LoopbackServer> loopback;
    std::string adShown;
    float elapsed = 0.0f;
};

TEST_F(LoadingTest, TheFirstOpenGrantsTheGiftsAndGoesToTheGameWithoutAnAdAndWithoutTheClock) {
    // The request stays open for the whole test, so reaching the game proves that loading does not
    // wait for the clock.
    HoldWorldTime();
    StartLoadingScene();
    ASSERT_NE(Screen(), nullptr);
    ASSERT_TRUE(FramesUntilGamePlay(10.0f));
    EXPECT_EQ(adShown, "");
    // The early leave from 2 s on, then 0.75 s of fill; the clock's request is still held.
    EXPECT_GE(elapsed, 2.75f);
    EXPECT_LT(elapsed, 3.3f);
    ASSERT_TRUE(WorldTimeAPI::Instance);
    EXPECT_FALSE(WorldTimeAPI::Instance->IsTimeLodaed);

    EXPECT_EQ(SystemData::CountAppOpen(), 1);
    // The gifts of a first open: money, two speed boosters and the unlocked basic character.
    EXPECT_EQ(SystemData::Money(), 100);
    EXPECT_EQ(GameData::TotalBoosterSpeed(), 2);
    EXPECT_EQ(GameData::CurrentCharacter(), CharacterKeyName(CharacterKey::Basic));
    ASSERT_TRUE(GameData::CharacterDatas().contains(CharacterKey::Basic));
    EXPECT_TRUE(GameData::CharacterDatas().at(CharacterKey::Basic)->IsUnlocked());
    // Counted by the device's date and time (2026-03-02 16:00 local), never by the unanswered clock.
    EXPECT_EQ(SystemData::CountOpenInOneDay(), 1);
    EXPECT_EQ(SystemData::LastOpenDate().Date(), DateTime(2026, 3, 2));
    EXPECT_EQ(SystemData::LastOpenDate().Hour(), 16);
    EXPECT_EQ(GameData::TimeStartGame().Date(), DateTime(2026, 3, 2));
    EXPECT_TRUE(log.Contains("Consent Finished"));
}

TEST_F(LoadingTest, ALaterOpenShowsTheAppOpenAdBeforeTheGame) {
    ServeWorldTime("2026-03-02T16:00:00+07:00");
    // One earlier open is saved, so this is the second: it brings an ad and no gifts, and the
    // count ends at 2.
    SystemData::SetCountAppOpen(1);
    SystemData::SetMoney(35);
    StartLoadingScene();
    // Allows 480 frames, which is 8 s of game time, for the ad to load and show.
    ASSERT_TRUE(FramesUntil([] { return sdk::AdScreen::IsShowing(); }, 8 * 60));
    EXPECT_EQ(sdk::AdScreen::Showing()->format, "app_open");
    EXPECT_EQ(sdk::AdScreen::Showing()->placement, "loading");
    // Half a second with the ad left open, long enough for a scene that ignored it to move on.
    Frames(30);
    EXPECT_EQ(world().ActiveSceneName(), "Loading") << "the game waits for the ad";
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    // The loading is done by the time the ad shows, so one second after the close is enough.
    ASSERT_TRUE(FramesUntilGamePlay(1.0f));
    EXPECT_EQ(SystemData::CountAppOpen(), 2);
    EXPECT_EQ(SystemData::Money(), 35) << "gifts come with the first open only";
}

TEST_F(LoadingTest, WithoutAnyAppOpenAdTheProgressRunsItsFullTime) {
    UseWorldTimeService("http://127.0.0.1:1/api/ip");
    SystemData::SetCountAppOpen(3);
    // Every network takes longer than the bar to answer, so the facade neither loaded nor failed.
    sdk::MediationScenario mediation = sdk::MediationSdk::Get().Scenario();
    // Thirty seconds is far more than the 8 s waited below. The scenario is changed in a copy and
    // handed back, and this has to happen before the scene starts to load ads.
    mediation.defaultUnit.loadSeconds = 30;
    sdk::MediationSdk::Get().SetScenario(mediation);
    sdk::SecondNetworkScenario second = sdk::SecondNetworkSdk::Get().Scenario();
    second.defaultUnit.loadSeconds = 30;
    sdk::SecondNetworkSdk::Get().SetScenario(second);
    sdk::ThirdNetworkScenario third = sdk::ThirdNetworkSdk::Get().Scenario();
    third.defaultUnit.loadSeconds = 30;
    sdk::ThirdNetworkSdk::Get().SetScenario(third);
    StartLoadingScene();
    ASSERT_TRUE(FramesUntilGamePlay(8.0f));
    // With no ad result to end it early, the bar runs for 5 s; the 0.3 s above that covers the
    // scene change.
    EXPECT_GE(elapsed, 5.0f);
    EXPECT_LT(elapsed, 5.3f);
    EXPECT_EQ(adShown, "");
}

// The saved state of earlier opens, the answer of the clock, and the count and date that must be
// saved after one more open.
struct OpenDay {
    const char* name;
    const char* lastOpen;    // saved "LastOpenDate"
    int countBefore;         // saved "CountOpenInOneDay"
    const char* clockAnswer; // the service's "datetime"; empty: the service fails
    int countAfter;
    const char* lastOpenAfter; // the saved date, yyyy-MM-dd
};

class LoadingOpenDayTest : public LoadingTest, public ::testing::WithParamInterface<OpenDay> {};

TEST_P(LoadingOpenDayTest, CountsOpensPerCalendarDayOfTheClock) {
    const OpenDay& day = GetParam();
    if (*day.clockAnswer)
        ServeWorldTime(day.clockAnswer);
    else
        UseWorldTimeService("http://127.0.0.1:1/api/ip");
    // Any earlier open will do; it keeps the gifts of a first open out of the test.
    SystemData::SetCountAppOpen(5);
    SystemData::SetCountOpenInOneDay(day.countBefore);
    DateTime last;
    ASSERT_TRUE(DateTime::TryParse(day.lastOpen, last));
    SystemData::SetLastOpenDate(last);
    // The clock must have settled before the scene starts, because the scene counts the open
    // without waiting for it.
    StartClockAndWaitForTheAnswer();
    StartLoadingScene();
    ASSERT_TRUE(FramesUntilGamePlay(10.0f));
    EXPECT_EQ(SystemData::CountOpenInOneDay(), day.countAfter);
    EXPECT_EQ(SystemData::LastOpenDate().ToString("yyyy-MM-dd"), day.lastOpenAfter);
}

// An open on the saved day adds one, so 1 becomes 2; an open on another day starts again at 1, so
// 4 becomes 1. In the last case the saved date equals the day of the device, yet 3 becomes 1,
// because the clock says 14 March and its date wins.
INSTANTIATE_TEST_SUITE_P(
    Days, LoadingOpenDayTest,
    ::testing::Values(OpenDay{"SameDayOfTheDevice", "2026-03-02 08:00:00", 1, "", 2, "2026-03-02"},
                      OpenDay{"NextDayOfTheDevice", "2026-03-01 23:59:00", 4, "", 1, "2026-03-02"},
                      OpenDay{"SameDayOfTheClock", "2026-03-14 10:00:00", 2, "2026-03-14T23:59:50+05:30", 3,
                              "2026-03-14"},
                      OpenDay{"ClockOnAnotherDayThanTheDevice", "2026-03-02 08:00:00", 3,
                              "2026-03-14T10:00:00+05:30", 1, "2026-03-14"}),
    [](const ::testing::TestParamInfo<OpenDay>& info) { return std::string(info.param.name); });

TEST_F(LoadingTest, AFirstOpenWhoseGiftsCannotBeSavedSavesNothingAndCountsAgainNextTime) {
    UseWorldTimeService("http://127.0.0.1:1/api/ip");
    // Gives the money a known value while the store still accepts writes; the trigger below
    // refuses later ones.
    SystemData::SetMoney(0);
    // The store refuses the money write, as a full disk would.
    sqlite3* db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, and a trigger needs an existing table, so this works only
    // if the prefs store has been set up already.
    ASSERT_EQ(sqlite3_open_v2((dataDir + "/prefs.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // The trigger is stored in the database and so applies to the game's own connection too. ABORT
    // undoes the refused statement and returns an error to the writer.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Resource_Money' "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Only this connection ends; the trigger stays in the file.
    sqlite3_close(db);
    StartLoadingScene();
    ASSERT_TRUE(FramesUntilGamePlay(10.0f));
    EXPECT_TRUE(log.Contains("the app open could not be saved", engine::LogLevel::Error));
    // The count, the date, the boosters and the character are saved together with the money or not
    // at all. With the count still at 0 the next start is again a first open, and the gifts are
    // not lost.
    EXPECT_EQ(SystemData::CountAppOpen(), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("LastOpenDate"));
    EXPECT_FALSE(engine::Prefs::HasKey("TotalBoosterSpeed"));
    EXPECT_FALSE(engine::Prefs::HasKey("JsonCharacterDatas"));
}

struct Percent {
    float progress;
    const char* shown;
};

TEST_F(LoadingTest, ThePercentIsAWholeNumberFromNoughtToAHundred) {
    UseWorldTimeService("http://127.0.0.1:1/api/ip");
    StartLoadingScene();
    Loading* screen = Screen();
    ASSERT_NE(screen, nullptr);
    // The value is rounded to the nearest whole percent and kept between 0 and 100: 0.456 is 45.6
    // and shows 46%, 0.996 already shows 100%, 1.3 is cut to 100% and -0.2 to 0%.
    for (const Percent& p : {Percent{0.456f, "46%"}, Percent{0.0f, "0%"}, Percent{0.004f, "0%"},
                             Percent{0.996f, "100%"}, Percent{1.3f, "100%"}, Percent{-0.2f, "0%"}}) {
        // Called directly, with no frame stepped in between, so the scene's own progress cannot
        // overwrite the text before it is read.
        screen->OnChangePercent(p.progress);
        EXPECT_EQ(screen->percentText->text, p.shown) << p.progress;
    }
    screen->OnChangePercent(0.25f);
    // The slider takes the fraction itself and not the rounded percent.
    EXPECT_FLOAT_EQ(screen->sliderLoad->Value(), 0.25f);
    EXPECT_FALSE(screen->debug->ActiveSelf()) << "the debug panel is hidden";
}

} // namespace
