/*
 * Writes tagged lines to the engine's log at three levels and fills numbered places in a format
 * string. LogFormat turns its arguments into text, passes them through Format and hands the result
 * to Log.
 */
#include "foundation/util/TDebug.h"

#include <cctype>

namespace RerozevavFoundation::Util {

void TDebug::Log(std::string_view msg) {
    engine::Log::Info(LOG_PREFIX, msg);
}

void TDebug::LogError(std::string_view msg) {
    engine::Log::Error(LOG_PREFIX, msg);
}

void TDebug::LogWarning(std::string_view msg) {
    engine::Log::Warning(LOG_PREFIX, msg);
}

std::string TDebug::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A doubled brace is taken as a pair before a place is looked for, so "{{0}}" gives "{0}"
        // and not the argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            std::size_t index = 0;
            bool numbered = close != std::string_view::npos && close > i + 1;
            for (std::size_t j = i + 1; numbered && j < close; ++j) {
                if (!std::isdigit(static_cast<unsigned char>(format[j])))
                    numbered = false;
                else
                    index = index * 10 + static_cast<std::size_t>(format[j] - '0');
            }
            if (numbered && index < args.size()) {
                out += args[index];
                i = close;
                continue;
            }
        }
        // A brace that opens no usable place also lands here: it alone is copied and the scan goes
        // on after it, so "{x}" stays as written.
        out += c;
    }
    return out;
}

} // namespace RerozevavFoundation::Util
