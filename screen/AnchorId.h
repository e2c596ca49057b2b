#pragma once
// AnchorId: the nine points of the camera's view a world object can be pinned to. Rows: 0-2
// top, 3-5 middle, 6-8 bottom; columns: 0, 3, 6 left, 1, 4, 7 centre, 2, 5, 8 right.

namespace cellbreak::screen {

enum class AnchorId {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
};

}  // namespace cellbreak::screen
