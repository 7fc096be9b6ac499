// The webrope program as a user runs it: frames with a screenshot and frame times, the one clear
// line on a machine with no display, and a bad option named.

#include "AppFixture.h"

#include "engine/ui/TexturePixels.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Runs the built program as a child process and judges it only by its exit code, its printed text
// and the files it leaves. A test hands RunProgram an environment prefix and an argument line; the
// call blocks until the program has ended and returns both results in an Outcome. The fixture
// makes a new temporary folder for each test, and the tests that run frames pass it as the data
// folder.
struct Outcome {
    int exitCode = -1;
    std::string output; // stdout and stderr
};

// Runs the program through the shell with `prefix` (environment changes) before it.
Outcome RunProgram(const std::string& prefix, const std::string& arguments) {
    // The shell reads the prefix, so it can be `NAME=value` or an `env -u NAME` command. Arguments
    // go in as they are: a caller must quote paths itself.
    std::string command = prefix + " '" WEBROPE_APP_EXE "' " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    // Read to the end before pclose, which closes the reading side: a program still writing would
    // be cut off and its text lost.
    while (size_t n = fread(buffer, 1, sizeof(buffer), pipe))
        outcome.output.append(buffer, n);
    int status = pclose(pipe);
    // pclose gives a wait status, not the exit code, so it has to be unpacked. Anything but a
    // normal exit becomes -1, the same value as a failed popen.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

class AppProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X in place, so this string must be writable and afterwards
        // holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "webrope-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error code remove_all reports a failed delete here instead of throwing, so
        // cleanup cannot fail a test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

TEST_F(AppProgram, RunsFramesOfLevel1AndWritesTheLastOneAsAPng) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run, as ctest does";
    Outcome run = RunProgram("SDL_AUDIODRIVER=dummy", "--data-dir '" + dir +
                                                          "' --level 1 --frames 200 --fixed-step --stats "
                                                          "--screenshot '" +
                                                          dir + "/last.png'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("frames 200: frame time min"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir + "/prefs.sqlite")) << "the data folder was not used";

    std::ifstream file(dir + "/last.png", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto pixels = engine::TexturePixels::Decode(bytes, "last.png");
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, 540);
    EXPECT_EQ(pixels->height, 960);
    // Level 1's floor (#3E4A52) covers a good part of the lower screen.
    int floor = 0;
    // Four bytes a pixel, matched exactly. The 5000 wanted are about 1% of the 540 x 960 = 518400
    // pixels.
    for (size_t i = 0; i + 3 < pixels->rgba.size(); i += 4)
        if (pixels->rgba[i] == 0x3E && pixels->rgba[i + 1] == 0x4A && pixels->rgba[i + 2] == 0x52) ++floor;
    EXPECT_GT(floor, 5000);
}

TEST_F(AppProgram, WithoutADisplayItSaysSoInOneLineAndExitsWithOne) {
    // SDL_VIDEODRIVER goes too, or a driver chosen outside could stand in for the missing display.
    Outcome run = RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                             "--data-dir '" + dir + "' --frames 5");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST_F(AppProgram, ABadOptionIsNamedAndExitsWithTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"--size 10x", "--size"},
        {"--frames none", "--frames"},
        {"--screenshot a.png", "--screenshot needs --frames"},
        {"--fly", "unknown option '--fly'"},
    };
    for (auto [arguments, message] : cases) {
        Outcome run = RunProgram("", arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
}

} // namespace
