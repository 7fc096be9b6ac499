/*
 * Passes game messages to the engine's log at info, error or warning level, adding the colour
 * tags.
 */
#include "core/utils/TRDebug.h"

#include "engine/core/Log.h"

void TRDebug::Log(std::string_view msg) {
    engine::Log::Info(msg);
}

void TRDebug::LogError(std::string_view msg) {
    engine::Log::Error("<color=red>", msg, "</color>");
}

void TRDebug::LogWarning(std::string_view msg) {
    engine::Log::Warning("<color=yellow>WARNING: ", msg, "</color>");
}
