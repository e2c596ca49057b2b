#pragma once
// DevToolsLog: the log lines the developer tools can copy to a file, the last kCapacity lines
// of the process (a sink added once, on first use).

#include <string>
#include <vector>

namespace Vanta_common::Cheats {

class DevToolsLog {
public:
    static constexpr size_t kCapacity = 5000;
    // Adds the sink if it is not there yet.
    static void Install();
    // The kept lines, oldest first, each "[info] text" or "[error] text".
    static std::vector<std::string> Lines();
};

}  // namespace Vanta_common::Cheats
