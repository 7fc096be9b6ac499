#pragma once
// The foundation's log lines: the engine's log with the foundation's tag in front.

#include "engine/core/Log.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace RerozevavFoundation::Util {

class TDebug {
public:
    static constexpr const char* LOG_PREFIX = "<color=#12e4c9>TRX_SDK:</color>";

    static void Log(std::string_view msg);
    static void LogError(std::string_view msg);
    static void LogWarning(std::string_view msg);
    // `format` holds numbered places "{0}", "{1}", ... for the arguments; "{{" and "}}" are braces.
    template <typename... Args> static void LogFormat(std::string_view format, const Args&... args) {
        Log(Format(format, {ToText(args)...}));
    }

    // The text LogFormat writes, without the prefix. A place without an argument is kept as written.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

private:
    template <typename T> static std::string ToText(const T& value) {
        std::ostringstream os;
        os << value;
        return os.str();
    }
};

} // namespace RerozevavFoundation::Util
