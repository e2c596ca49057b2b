#pragma once
// GeneralCheatPanel: application, device and video facts in one text field, filled whenever the
// panel is shown; KillPrefs erases the whole store; CopyLog writes the lines logged since start
// (the developer tools keep the last DevToolsLog::kCapacity) to a file in the data folder.

#include <string>

#include "devtools/BaseCheatPanel.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace Vanta_common::Cheats {

class GeneralCheatPanel : public BaseCheatPanel {
public:
    engine::Ref<engine::Text> _appInfo;

    // The lines of the text field.
    static std::string AppInfoText();
    void KillPrefs();
    // Writes the kept log to "<data folder>/devtools-log-<n>.txt" and logs where.
    void CopyLog();
    // The file the last CopyLog wrote ("" before one).
    const std::string& lastCopy() const { return _lastCopy; }

    void OnEnable() override;
    void Start() override;

private:
    std::string _lastCopy;
};

}  // namespace Vanta_common::Cheats
