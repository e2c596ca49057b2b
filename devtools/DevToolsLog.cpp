#include "devtools/DevToolsLog.h"

#include <deque>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"

namespace Vanta_common::Cheats {
namespace {

class RingSink : public engine::ILogSink {
public:
    void Write(engine::LogLevel level, std::string_view line) override {
        std::lock_guard lock(_mutex);  // SDK stand-ins may log from their threads
        _lines.push_back(std::string(level == engine::LogLevel::Error ? "[error] " : "[info] ") + std::string(line));
        if (_lines.size() > DevToolsLog::kCapacity) _lines.pop_front();
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(_mutex);
        return {_lines.begin(), _lines.end()};
    }

private:
    std::mutex _mutex;
    std::deque<std::string> _lines;
};

std::shared_ptr<RingSink>& Sink() {
    static std::shared_ptr<RingSink> sink;
    return sink;
}

}  // namespace

void DevToolsLog::Install() {
    // A sink of an earlier engine (tests boot several) may have been cleared with the others.
    auto& sink = Sink();
    if (sink) engine::Log::RemoveSink(sink);
    if (!sink) sink = std::make_shared<RingSink>();
    engine::Log::AddSink(sink);
}

std::vector<std::string> DevToolsLog::Lines() { return Sink() ? Sink()->Lines() : std::vector<std::string>{}; }

}  // namespace Vanta_common::Cheats
