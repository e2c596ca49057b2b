#pragma once
// Logging facade: one call per event, two levels (information, error), any number of sinks.
//
// Sinks: stderr (installed by the executable), a log file in the data folder, and LogCapture,
// which tests and the script driver read. Thread-safe: SDK stand-ins log from their own threads.
// The texts passed in are the system's exact log lines; the facade adds nothing to them when
// it hands them to a sink (the file and stderr sinks prefix the level for people), except that
// a line longer than kMaxLineBytes is cut there (at a character boundary) and ends with
// "... (N bytes)", so one huge value cannot flood a sink.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// A destination for log lines. Write may be called from any thread.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log {
public:
    static constexpr size_t kMaxLineBytes = 8192;

    // Writes an information line to every sink.
    static void Info(std::string_view line);
    // Writes an error line to every sink.
    static void Error(std::string_view line);
    // Editor-only line: written in development builds, silent in device builds.
    static void Editor(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    // Removes every sink (tests start from a clean facade).
    static void ClearSinks();
};

// Prints "[info] line" / "[error] line" to stderr.
class StderrLogSink : public ILogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
};

// Appends lines to a file; the file is opened once and flushed per line. When it would grow
// past maxBytes it becomes "<path>.1" (replacing the one before) and a fresh file is begun.
class FileLogSink : public ILogSink {
public:
    static constexpr size_t kDefaultMaxBytes = 4u << 20;
    explicit FileLogSink(const std::string& path, size_t maxBytes = kDefaultMaxBytes);
    ~FileLogSink() override;
    void Write(LogLevel level, std::string_view line) override;
    bool IsOpen() const { return _file != nullptr; }

private:
    std::mutex _mutex;
    std::string _path;
    size_t _maxBytes;
    size_t _size = 0;
    std::FILE* _file = nullptr;
};

// Keeps every line in memory, in order. Tests and the script driver read it.
class LogCapture : public ILogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    void Write(LogLevel level, std::string_view line) override;
    std::vector<Line> Lines() const;
    // True when some captured line contains text.
    bool Contains(std::string_view text) const;
    // Number of captured lines containing text.
    int Count(std::string_view text) const;
    size_t Size() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
};

}  // namespace engine
