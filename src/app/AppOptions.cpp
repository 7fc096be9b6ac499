/*
 * Turns the argument list into an AppOptions and stops with a message at the first argument it
 * cannot accept. Parse goes through the arguments once from left to right, so a repeated option
 * keeps its last value. The rule that ties two options together is checked after the loop, so they
 * may come in either order.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace app {

namespace {

// The whole text has to be a number that fits an int: an empty text, "+5" and "12x" all fail,
// though "12x" still leaves 12 in out. A negative number passes, so callers check the range.
bool Number(std::string_view text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

const char* AppOptions::Usage() {
    return "usage: webrope [options]\n"
           "  --data-dir DIR       where the game keeps its data (default: $XDG_DATA_HOME/webrope)\n"
           "  --assets DIR         the assets folder (default: the checkout's assets/)\n"
           "  --size WxH           window size (default 540x960)\n"
           "  --frames N           run N frames, then exit\n"
           "  --screenshot FILE    with --frames: write the last frame as a PNG\n"
           "  --stats              print frame times (minimum, median, 99th percentile) at exit\n"
           "  --level N            developer: open the game on level N, past the loading screen\n"
           "  --scene NAME         open the scene NAME first (default: Loading)\n"
           "  --fixed-step         each frame advances the game by 1/60 s, frames are not held to 60/s\n"
           "  --help               this text\n";
}

bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    // Starting from the defaults keeps values of an earlier call from showing through.
    out = AppOptions{};
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        // Moves i onto the value, so the loop's own step then lands on the next option.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on, so a bad option after --help still fails.
            out.help = true;
        } else if (flag == "--stats") {
            out.stats = true;
        } else if (flag == "--fixed-step") {
            out.fixedStep = true;
        } else if (flag == "--data-dir") {
            if (!value(v)) return false;
            out.dataDir = v;
        } else if (flag == "--assets") {
            if (!value(v)) return false;
            out.assetsDir = v;
        } else if (flag == "--scene") {
            if (!value(v)) return false;
            out.scene = v;
        } else if (flag == "--screenshot") {
            if (!value(v)) return false;
            out.screenshot = v;
        } else if (flag == "--size") {
            if (!value(v)) return false;
            // "540x960" splits into 540 and 960. "540x" leaves an empty height, which Number
            // refuses.
            size_t x = v.find('x');
            if (x == std::string_view::npos || !Number(v.substr(0, x), out.width) ||
                !Number(v.substr(x + 1), out.height) || out.width < 64 || out.height < 64 ||
                out.width > 8192 || out.height > 8192) {
                error = "--size wants WIDTHxHEIGHT between 64 and 8192, not '" + std::string(v) + "'";
                return false;
            }
        } else if (flag == "--frames" || flag == "--level") {
            if (!value(v)) return false;
            int n = 0;
            // Zero is refused because in both fields it means the option was not given.
            if (!Number(v, n) || n < 1) {
                error = std::string(flag) + " wants a whole number from 1, not '" + std::string(v) + "'";
                return false;
            }
            (flag == "--frames" ? out.frames : out.level) = n;
        } else {
            error = "unknown option '" + std::string(flag) + "'";
            return false;
        }
    }
    // Zero frames means running until the window closes, so there would be no known last frame to
    // capture.
    if (!out.screenshot.empty() && out.frames == 0) {
        error = "--screenshot needs --frames N (the frame to take)";
        return false;
    }
    return true;
}

} // namespace app
