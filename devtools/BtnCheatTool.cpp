/*
 * Implements the tool bar button and the base panel it leads to. CheatService::CreateToolButtons
 * passes Setup an identifier and a callback; a tap hands the identifier back, and CheatToolClick
 * then instantiates the panel and calls Open.
 */
#include "devtools/BtnCheatTool.h"

#include "devtools/BaseCheatPanel.h"
#include "devtools/UiStack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace Vanta_common::Cheats {

static const engine::Register<BtnCheatTool> kBtnCheatTool("BtnCheatTool", [](auto& t) {
    t.Field("_cheatPanelId", &BtnCheatTool::_cheatPanelId);
    t.Method("OnClick", &BtnCheatTool::OnClick);
});

static const engine::Register<BaseCheatPanel> kBaseCheatPanel("BaseCheatPanel", [](auto& t) {
    t.Method("Open", &BaseCheatPanel::Open);
    t.Method("Close", &BaseCheatPanel::Close);
});

void BtnCheatTool::Setup(const std::string& id, std::function<void(const std::string&)> callback) {
    _cheatPanelId = id;
    _clickCallback = std::move(callback);
    gameObject().SetName("BtnCheatTool" + id);
    SetText(gameObject(), id);
}

void BtnCheatTool::OnClick() {
    // The callback is empty until Setup has run, and a tap then does nothing.
    if (_clickCallback) _clickCallback(_cheatPanelId);
}

void BaseCheatPanel::Open() { gameObject().SetActive(true); }

void BaseCheatPanel::Close() { gameObject().SetActive(false); }

}  // namespace Vanta_common::Cheats
