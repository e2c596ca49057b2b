#pragma once
// UiRenderer: the UI's part of the frame's draw list. One contributor, registered with the
// RenderList when the program starts, appends the draw items of every graphic UiScene lists
// (hierarchy order, layer DrawItem::kCanvasLayer + canvas sort order, top-left pixel origin).
// With no engine running or no canvas it adds nothing.

#include <vector>

#include "engine/core/RenderList.h"

namespace engine {

class UiRenderer {
public:
    // Appends the UI's draw items to out.
    static void Contribute(std::vector<DrawItem>& out);
};

}  // namespace engine
