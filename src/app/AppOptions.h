#pragma once
// The command line of the desktop program.

#include <string>

namespace app {

struct AppOptions {
    std::string dataDir;   // empty: the game's XDG data folder
    std::string assetsDir; // empty: the checkout's assets/
    int width = 540;       // window units
    int height = 960;
    std::string screenshot; // PNG of the last frame, with frames
    int frames = 0;         // run this many frames and exit; 0 runs until the window closes
    bool stats = false;     // frame times at exit
    int level = 0;          // developer: open the gameplay scene and load and play this level
    std::string scene;      // the first scene; empty: the loading scene (the gameplay scene with level)
    bool fixedStep = false; // test: each frame is 1/60 s of game time and frames are not held to 60 a second
    bool help = false;

    // False with a message naming the option for anything it does not understand.
    static bool Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
    static const char* Usage();
};

} // namespace app
