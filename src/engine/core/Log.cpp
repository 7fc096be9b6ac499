/*
 * Sends each log line to stderr and to the registered sinks, with one mutex guarding the sinks and
 * console settings. Every change to those settings recomputes an atomic threshold, which lets
 * callers drop an unwanted line without locking or formatting it. LogCapture is built on this as a
 * sink that stores lines under its own mutex.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool consoleEnabled = true;
    LogLevel consoleLevel = LogLevel::Info;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

std::atomic<int> Log::_wantedFrom{static_cast<int>(LogLevel::Info)};

// Called with the state's mutex held.
void Log::UpdateWanted() {
    LogState& s = State();
    int from = static_cast<int>(LogLevel::Error) + 1;
    if (s.consoleEnabled) from = static_cast<int>(s.consoleLevel);
    // Sinks have no level of their own, so a single one lowers the threshold to Debug. With the
    // console at Warning and no sinks it is 2 and Info (1) is dropped; adding a sink makes it 0.
    if (!s.sinks.empty()) from = static_cast<int>(LogLevel::Debug);
    _wantedFrom.store(from, std::memory_order_relaxed);
}

void Log::Write(LogLevel level, std::string text) {
    LogState& s = State();
    // Sinks are copied under the lock and called after it is released, because the mutex is not
    // recursive: a sink that logs or adds or removes a sink would otherwise deadlock.
    std::vector<Sink> sinks;
    bool console;
    {
        std::lock_guard lock(s.mutex);
        console = s.consoleEnabled && level >= s.consoleLevel;
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
    }
    LogLine line{level, std::move(text)};
    if (console) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
    for (auto& sink : sinks)
        sink(line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    UpdateWanted();
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
    UpdateWanted();
}

void Log::SetConsoleLevel(LogLevel minimum) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = minimum;
    UpdateWanted();
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
    UpdateWanted();
}

bool Log::ConsoleShows(LogLevel level) {
    std::lock_guard lock(State().mutex);
    return State().consoleEnabled && level >= State().consoleLevel;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why a capture can be neither copied nor
    // assigned.
    _sinkId = Log::AddSink([this](const LogLine& line) {
        std::lock_guard lock(_mutex);
        _lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sinkId);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

bool LogCapture::Contains(std::string_view needle, LogLevel level) const {
    std::lock_guard lock(_mutex);
    for (auto& l : _lines)
        if (l.level >= level && l.text.find(needle) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    // Counts this exact level, whereas Contains also accepts higher ones.
    for (auto& l : _lines)
        if (l.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

} // namespace engine
