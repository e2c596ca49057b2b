#pragma once
// BaseCheatPanel: the base of every developer-tools panel template. Open shows it, Close hides
// it; a panel that is replaced is destroyed by the service.

#include "engine/core/Component.h"

namespace Vanta_common::Cheats {

class BaseCheatPanel : public engine::Component {
public:
    void Open();
    void Close();
};

}  // namespace Vanta_common::Cheats
