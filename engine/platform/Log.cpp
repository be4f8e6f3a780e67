/*
 * Formats printf-style messages and passes them to the installed sink or, without one, to stderr
 * with a level prefix. The logging functions all end in emit, where g_mutex guards the sink and
 * the minimum level. ScopedLogCapture installs a sink that records lines and restores the previous
 * one when destroyed, so nested captures must end in reverse order.
 */
#include "engine/platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

std::mutex g_mutex;
LogSink g_sink;

LogLevel initialMinLevel() {
    const char* env = std::getenv("FISH_LOG_LEVEL");
    if (env == nullptr) return LogLevel::Info;
    if (std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    if (std::strcmp(env, "warn") == 0) return LogLevel::Warn;
    if (std::strcmp(env, "error") == 0) return LogLevel::Error;
    // An unrecognised value counts as Info.
    return LogLevel::Info;
}
LogLevel g_minLevel = initialMinLevel();

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "[debug] ";
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warn:
            return "[warn] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

void emit(LogLevel level, const char* fmt, va_list args) {
    char buffer[2048];
    // Longer messages are cut to 2047 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    std::lock_guard<std::mutex> lock(g_mutex);
    // The minimum level applies only to stderr; a sink receives messages of every level.
    if (level < g_minLevel && !g_sink) return;
    if (g_sink) {
        // The sink runs with g_mutex held, so it must not log or call setLogSink itself.
        g_sink(level, buffer);
    } else {
        std::fprintf(stderr, "%s%s\n", prefix(level), buffer);
    }
}

}  // namespace

void logLine(LogLevel level, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(level, fmt, args);
    va_end(args);
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(LogLevel::Info, fmt, args);
    va_end(args);
}

void logCheckFailed(const char* file, const char* func, int line) {
    logLine(LogLevel::Error, "%s function:%s line:%d", file, func, line);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    LogSink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void setMinLogLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_minLevel = level;
}

ScopedLogCapture::ScopedLogCapture() {
    // The sink keeps a pointer to this object, which must therefore outlive its installation.
    m_previous = setLogSink([this](LogLevel level, const std::string& text) {
        m_lines.push_back({level, text});
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    setLogSink(std::move(m_previous));
}

bool ScopedLogCapture::contains(const std::string& needle) const {
    return countContaining(needle) > 0;
}

int ScopedLogCapture::countContaining(const std::string& needle) const {
    int n = 0;
    for (const auto& line : m_lines) {
        // Counts lines, not occurrences: a line holding the text twice adds one.
        if (line.text.find(needle) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine
