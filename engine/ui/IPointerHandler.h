#pragma once
// IPointerHandler: a component that takes UI pointer events. The UI finds the handler of an
// event by walking up from the topmost raycast target under the pointer to the first object with
// an active, enabled component that takes that event, and calls every such component there:
//   Down  when the pointer goes down over it;
//   Up    when the pointer that went down over it is released, wherever it is;
//   Click on release, when the handler that took the press is also the click handler under the
//         pointer now (a press that turned into a drag of another object never clicks);
//   Drag  begin / move / end while the pointer that went down over it moves.

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerHandler {
public:
    enum Event : unsigned { Down = 1, Up = 2, Click = 4, Drag = 8 };

    virtual ~IPointerHandler() = default;
    // The events this handler takes (a mask of Event bits).
    virtual unsigned HandledPointerEvents() const = 0;
    // The callbacks of the events above; each runs only for events in the mask.
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // Whether the pointer must first move UiEvents::kDragThreshold pixels before a drag begins.
    virtual bool UseDragThreshold() const { return true; }
};

}  // namespace engine
