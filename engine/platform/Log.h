// Engine log: short diagnostic lines and the failed-check line.
//
// Every line goes to one sink. On desktop the sink writes stderr with a level
// prefix ("[info] ..."); tests install a capturing sink with ScopedLogCapture.
// Nothing here throws; a failed check writes one error line and returns.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

using LogSink = std::function<void(LogLevel, const std::string&)>;

// Writes one formatted line (printf rules) at the given level.
void logLine(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Engine log at info level, the form most diagnostics use.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Writes the failed-check line "<file> function:<func> line:<line>" at error
// priority. Execution continues; callers decide what to return.
void logCheckFailed(const char* file, const char* func, int line);

// Replaces the sink (nullptr restores stderr). Returns the previous sink.
LogSink setLogSink(LogSink sink);

// Lines below this level are dropped (default: Info; FISH_LOG_LEVEL=debug lowers it).
void setMinLogLevel(LogLevel level);

// Captures every line written while it lives; restores the previous sink.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return m_lines; }
    bool contains(const std::string& needle) const;
    int countContaining(const std::string& needle) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    LogSink m_previous;
};

}  // namespace engine

// Failed internal check: logs "%s function:%s line:%d" and carries on.
#define FISH_CHECK_FAILED() ::engine::logCheckFailed(__FILE__, __func__, __LINE__)
// Evaluates cond; when false logs the failed-check line. Yields cond.
#define FISH_CHECK(cond) \
    ((cond) ? true : (::engine::logCheckFailed(__FILE__, __func__, __LINE__), false))
