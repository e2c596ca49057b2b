#pragma once
// CanvasGroup: settings for a UI subtree. alpha multiplies the alpha of everything drawn below
// it (nested groups multiply); interactable false makes every Selectable below it ignore the
// pointer; blocksRaycasts false lets the pointer pass through the graphics below it. With
// ignoreParentGroups the groups above it no longer apply. A disabled group applies nothing.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;                  // multiplies the subtree's alpha (clamped 0..1)
    bool interactable = true;         // false: the Selectables below ignore the pointer
    bool blocksRaycasts = true;       // false: the pointer passes through the graphics below
    bool ignoreParentGroups = false;  // the groups above no longer apply below this one

    // Alpha shortcut used by fades.
    void SetAlpha(float a) { alpha = a; }
};

}  // namespace engine
