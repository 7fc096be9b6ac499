#pragma once
// The engine's plain log. Lines go to every sink; tests add a capture sink.

#include <atomic>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    template <typename... Args> static void Debug(const Args&... args) {
        if (Wanted(LogLevel::Debug)) Write(LogLevel::Debug, Join(args...));
    }
    template <typename... Args> static void Info(const Args&... args) {
        if (Wanted(LogLevel::Info)) Write(LogLevel::Info, Join(args...));
    }
    template <typename... Args> static void Warning(const Args&... args) {
        if (Wanted(LogLevel::Warning)) Write(LogLevel::Warning, Join(args...));
    }
    template <typename... Args> static void Error(const Args&... args) {
        if (Wanted(LogLevel::Error)) Write(LogLevel::Error, Join(args...));
    }

    static void Write(LogLevel level, std::string text);
    // Whether a line of this level reaches the console or any sink: a line nobody takes is not
    // formatted (enemies trace every clip they play, thousands when a level goes).
    static bool Wanted(LogLevel level) {
        return static_cast<int>(level) >= _wantedFrom.load(std::memory_order_relaxed);
    }
    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // The default sink writes to stderr; tests silence it below warnings or entirely.
    static void SetConsoleLevel(LogLevel minimum);
    static void SetConsoleEnabled(bool enabled);
    // Whether the default sink writes lines of this level.
    static bool ConsoleShows(LogLevel level);

    template <typename... Args> static std::string Join(const Args&... args) {
        std::ostringstream os;
        (os << ... << args);
        return os.str();
    }

private:
    // The lowest level anything takes; above Error when nothing does.
    static std::atomic<int> _wantedFrom;
    static void UpdateWanted();
};

// Collects log lines while it lives; thread-safe.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when some line at `level` or above contains `needle`.
    bool Contains(std::string_view needle, LogLevel level = LogLevel::Debug) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
    int _sinkId = 0;
};

} // namespace engine
