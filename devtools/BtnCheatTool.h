#pragma once
// BtnCheatTool: one button of the developer tools' tool bar; its tap calls the click callback
// with its panel identifier.

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Vanta_common::Cheats {

class BtnCheatTool : public engine::Component {
public:
    std::string _cheatPanelId;
    std::function<void(const std::string&)> _clickCallback;

    // Labels the button (its Text, on it or below) and sets what its tap calls.
    void Setup(const std::string& id, std::function<void(const std::string&)> callback);
    // Bound to the button: calls the callback with the identifier.
    void OnClick();
};

}  // namespace Vanta_common::Cheats
