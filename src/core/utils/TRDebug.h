#pragma once
// The game's log front-end over the engine's log. Errors and warnings carry colour tags, which
// the console shows as they are.

#include "foundation/util/TDebug.h"

#include <sstream>
#include <string>
#include <string_view>

class TRDebug {
public:
    static void Log(std::string_view msg);
    // A null text logs an empty line.
    static void Log(const char* msg) { Log(std::string_view(msg ? msg : "")); }
    // "<color=red>" + msg + "</color>", as an error.
    static void LogError(std::string_view msg);
    // "<color=yellow>WARNING: " + msg + "</color>", as a warning.
    static void LogWarning(std::string_view msg);
    // `format` holds numbered places "{0}", "{1}", ... for the arguments.
    template <typename... Args> static void LogFormat(std::string_view format, const Args&... args) {
        Log(RerozevavFoundation::Util::TDebug::Format(format, {ToText(args)...}));
    }

private:
    template <typename T> static std::string ToText(const T& value) {
        std::ostringstream os;
        os << value;
        return os.str();
    }
};
