#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/web/Web.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace engine;

namespace {

// Puts a stand-in xdg-open first on PATH that writes its argument count and arguments to a file,
// so the real opener is exercised without a browser.
class SystemBrowserOpen : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        std::string pattern = (std::filesystem::temp_directory_path() / "webrope-open-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        output = dir + "/args.txt";
        std::string script = dir + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\n' \"$#\" \"$@\" > '" << output << ".part'\n"
                              << "mv '" << output << ".part' '" << output << "'\n";
        chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string WaitForOutput() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!std::filesystem::exists(output) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(output);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string dir;
    std::string output;
    std::string oldPath;
};

TEST_F(SystemBrowserOpen, PassesTheAddressAsOneArgumentWithoutAShell) {
    const std::string url = "https://example.com/a?b=1;touch%20x&c=$(id)`id`|x>y";
    ASSERT_TRUE(Web::OpenURL(url));
    EXPECT_EQ(WaitForOutput(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/y"));
}

TEST_F(SystemBrowserOpen, RefusedAddressesNeverReachTheOpener) {
    LogCapture log;
    EXPECT_FALSE(Web::OpenURL("file:///etc/passwd"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_TRUE(log.Contains("file:///etc/passwd", LogLevel::Warning));
}

} // namespace
