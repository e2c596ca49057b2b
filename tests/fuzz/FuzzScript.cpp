// Feeds arbitrary bytes to the script parser: every line is tokenized and validated.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/backend/headless/ScriptDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    while (std::getline(in, line)) {
        std::string error;
        auto words = engine::ScriptDriver::Tokenize(line, error);
        if (words && !words->empty()) (void)engine::ScriptDriver::Validate(*words);
    }
    return 0;
}
