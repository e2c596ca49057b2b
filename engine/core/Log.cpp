/*
 * Hands each log line to a snapshot of the registered sinks. Log::Write shortens an overlong line,
 * copies the sink list under one mutex, then calls the sinks in the order they were added, outside
 * that lock. The file and capture sinks guard their state with a mutex of their own. The file sink
 * also tracks its size and rotates before a line would pass the limit.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

std::mutex& SinksMutex() {
    static std::mutex m;
    return m;
}

// Built on first use, so a static initialiser that logs, such as a duplicate type registration,
// finds the list ready.
std::vector<std::shared_ptr<ILogSink>>& Sinks() {
    static std::vector<std::shared_ptr<ILogSink>> sinks;
    return sinks;
}

const char* LevelName(LogLevel level) { return level == LogLevel::Error ? "error" : "info"; }

// line cut to Log::kMaxLineBytes, never inside a UTF-8 sequence; empty when it fits as it is.
std::string CutLine(std::string_view line) {
    if (line.size() <= Log::kMaxLineBytes) return {};
    // line[keep] is the first byte dropped; while it is a continuation byte the cut steps back. A
    // three-byte character starting at 8190 has its last byte at 8192, so keep ends at 8190 and
    // the character goes whole.
    size_t keep = Log::kMaxLineBytes;
    while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80) --keep;
    return std::string(line.substr(0, keep)) + "... (" + std::to_string(line.size()) + " bytes)";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    std::string cut = CutLine(line);
    // line now views cut, which must therefore stay alive until the last sink has returned.
    if (!cut.empty()) line = cut;
    // Copy the list so a sink may log or add sinks without deadlocking.
    std::vector<std::shared_ptr<ILogSink>> sinks;
    {
        std::lock_guard lock(SinksMutex());
        sinks = Sinks();
    }
    for (auto& sink : sinks) sink->Write(level, line);
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Editor(std::string_view line) {
#ifdef CELLBREAK_DEVELOPMENT_BUILD
    Write(LogLevel::Info, line);
#else
    (void)line;
#endif
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    std::lock_guard lock(SinksMutex());
    Sinks().push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    std::lock_guard lock(SinksMutex());
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::ClearSinks() {
    std::lock_guard lock(SinksMutex());
    Sinks().clear();
}

void StderrLogSink::Write(LogLevel level, std::string_view line) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

FileLogSink::FileLogSink(const std::string& path, size_t maxBytes) : _path(path), _maxBytes(maxBytes) {
    _file = std::fopen(path.c_str(), "a");
    // The starting position of an append stream is implementation-defined, so seek to the end
    // before counting the bytes already there.
    if (_file && std::fseek(_file, 0, SEEK_END) == 0) {
        long at = std::ftell(_file);
        _size = at > 0 ? static_cast<size_t>(at) : 0;
    }
}

FileLogSink::~FileLogSink() {
    if (_file) std::fclose(_file);
}

void FileLogSink::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(_mutex);
    if (!_file) return;
    size_t bytes = line.size() + 10;  // "[error] " and the line break
    // The _size > 0 test lets a line longer than the limit into an empty file, where rotating
    // would gain nothing; the next line then rotates it.
    if (_size > 0 && _size + bytes > _maxBytes) {
        // Keep one previous file; when the file cannot be reopened the sink goes quiet.
        std::fclose(_file);
        std::rename(_path.c_str(), (_path + ".1").c_str());
        _file = std::fopen(_path.c_str(), "w");
        _size = 0;
        if (!_file) return;
    }
    int written =
        std::fprintf(_file, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
    if (written > 0) _size += static_cast<size_t>(written);
    std::fflush(_file);
}

void LogCapture::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(_mutex);
    _lines.push_back({level, std::string(line)});
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(_mutex);
    // Counts lines, not occurrences; an empty text matches every line.
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

size_t LogCapture::Size() const {
    std::lock_guard lock(_mutex);
    return _lines.size();
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace engine
