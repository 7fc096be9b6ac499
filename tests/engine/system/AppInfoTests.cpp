/*
 * Checks the process-wide app and screen settings: their defaults, their setters, the values they
 * refuse, and how the data folder is chosen and created. The settings are static state, so the
 * fixture resets them before and after each test. Refused values are checked twice, by the
 * unchanged getter and by the captured log. The data folder tests steer the lookup into a
 * temporary folder, through environment variables or an explicit override.
 */
#include "engine/core/Log.h"
#include "engine/system/AppInfo.h"
#include "engine/system/Screen.h"

#include "engine/system/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

using namespace engine;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value means the variable is unset for the scope. The name is kept as a bare pointer,
    // so it has to outlive the object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // getenv returned. An empty optional records that the variable was not set, which differs
        // from set to an empty string.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

class AppInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppInfo::Reset();
        Screen::Reset();
    }
    void TearDown() override {
        AppInfo::Reset();
        Screen::Reset();
    }

    LogCapture _log;
    enginetest::TempFolder _folder;
};

TEST_F(AppInfoTest, Defaults) {
    EXPECT_EQ(AppInfo::PackageId(), "com.webrope.game");
    EXPECT_EQ(AppInfo::Version(), "1.0.0");
    EXPECT_EQ(AppInfo::VersionCode(), 1);
    EXPECT_EQ(AppInfo::Platform(), "desktop");
    EXPECT_EQ(AppInfo::TargetFrameRate(), 60);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::Dpi(), 160.0f);
}

TEST_F(AppInfoTest, SettersChangeAndResetRestores) {
    AppInfo::SetPackageId("com.example.test");
    AppInfo::SetVersion("2.3.4");
    AppInfo::SetVersionCode(57);
    AppInfo::SetTargetFrameRate(30);
    Screen::SetSize(540, 960);
    Screen::SetDpi(320.0f);
    EXPECT_EQ(AppInfo::PackageId(), "com.example.test");
    EXPECT_EQ(AppInfo::Version(), "2.3.4");
    EXPECT_EQ(AppInfo::VersionCode(), 57);
    EXPECT_EQ(AppInfo::TargetFrameRate(), 30);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(Screen::Dpi(), 320.0f);
    AppInfo::Reset();
    Screen::Reset();
    EXPECT_EQ(AppInfo::PackageId(), "com.webrope.game");
    EXPECT_EQ(Screen::Width(), 1080);
}

TEST_F(AppInfoTest, ScreenSizeRefusesZeroAndNegative) {
    // A size other than the default 1080x1920 shows that a refusal keeps the last good size and
    // does not fall back to the default.
    Screen::SetSize(720, 1280);
    const std::pair<int, int> cases[] = {{0, 100}, {100, 0}, {0, 0}, {-1, 100}, {100, -5}};
    for (auto [w, h] : cases) {
        Screen::SetSize(w, h);
        EXPECT_EQ(Screen::Width(), 720) << w << "x" << h;
        EXPECT_EQ(Screen::Height(), 1280) << w << "x" << h;
    }
    // One warning per refused pair, and none from the valid SetSize above.
    EXPECT_EQ(_log.Count(LogLevel::Warning), static_cast<int>(std::size(cases)));
}

TEST_F(AppInfoTest, DpiRefusesZeroNegativeAndNonNumbers) {
    // NaN compares false with everything and infinity is above zero, so a plain test for dpi <= 0
    // would let both through.
    const float cases[] = {0.0f, -160.0f, std::nanf(""), INFINITY};
    for (float dpi : cases) {
        Screen::SetDpi(dpi);
        EXPECT_EQ(Screen::Dpi(), 160.0f) << dpi;
    }
    EXPECT_EQ(_log.Count(LogLevel::Warning), static_cast<int>(std::size(cases)));
}

TEST_F(AppInfoTest, FrameRateRefusesZeroAndNegative) {
    AppInfo::SetTargetFrameRate(0);
    AppInfo::SetTargetFrameRate(-30);
    EXPECT_EQ(AppInfo::TargetFrameRate(), 60);
    EXPECT_TRUE(_log.Contains("frame rate", LogLevel::Warning));
}

TEST_F(AppInfoTest, DataPathFollowsXdgDataHomeAndCreatesIt) {
    ScopedEnv xdg("XDG_DATA_HOME", _folder.File("xdg").c_str());
    std::string path = AppInfo::PersistentDataPath();
    EXPECT_EQ(path, _folder.File("xdg") + "/webrope");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(AppInfoTest, DataPathFallsBackToHomeWhenXdgIsUnsetOrRelative) {
    ScopedEnv home("HOME", _folder.File("home").c_str());
    // The cast gives the list a single element type; a bare nullptr beside string literals would
    // not deduce.
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", xdgValue);
        EXPECT_EQ(AppInfo::PersistentDataPath(), _folder.File("home") + "/.local/share/webrope")
            << (xdgValue ? xdgValue : "<unset>");
    }
    // Nothing made the home folder beforehand, so the whole chain of parents has to be created.
    EXPECT_TRUE(std::filesystem::is_directory(_folder.File("home") + "/.local/share/webrope"));
}

TEST_F(AppInfoTest, DataPathOverrideWinsAndEmptyRestoresTheDefault) {
    ScopedEnv xdg("XDG_DATA_HOME", _folder.File("xdg").c_str());
    AppInfo::SetPersistentDataPath(_folder.File("custom/data"));
    EXPECT_EQ(AppInfo::PersistentDataPath(), _folder.File("custom/data"));
    EXPECT_TRUE(std::filesystem::is_directory(_folder.File("custom/data")));
    AppInfo::SetPersistentDataPath("");
    EXPECT_EQ(AppInfo::PersistentDataPath(), _folder.File("xdg") + "/webrope");
}

TEST_F(AppInfoTest, DataPathThatCannotBeMadeIsReported) {
    // A regular file stands where a parent directory is needed, so file/data cannot be created
    // whatever the permissions are.
    enginetest::TempFolder::WriteBytes(_folder.File("file"), "x");
    AppInfo::SetPersistentDataPath(_folder.File("file/data"));
    AppInfo::PersistentDataPath();
    EXPECT_TRUE(_log.Contains(_folder.File("file/data"), LogLevel::Error));
}

} // namespace
