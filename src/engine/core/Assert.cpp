#include "engine/core/Assert.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertFailed(const char* file, int line, const char* condition, std::string_view message) {
    std::string text = Log::Join(file, ":", line, ": assertion '", condition, "' failed: ", message);
    // The sinks keep it with the rest of the log; stderr shows it even when the console is quiet.
    Log::Write(LogLevel::Error, text);
    if (!Log::ConsoleShows(LogLevel::Error)) std::fprintf(stderr, "[error] %s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace engine::detail
