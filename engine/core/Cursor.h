#pragma once
// The shape the mouse cursor should have, as the game asks for it. The game sets it every
// frame (a hand over something that answers a tap, the arrow elsewhere); the SDL backend shows
// the matching system cursor, the headless backend only keeps the state so a play can read it.
// Touch screens ignore it.

namespace engine {

enum class CursorShape { Arrow, Hand };

class Cursor {
public:
    // The shape asked for now (Arrow until someone asks otherwise).
    static CursorShape shape() { return S(); }
    // Asks for a shape; the backend applies it after the frame.
    static void SetShape(CursorShape shape) { S() = shape; }

private:
    static CursorShape& S() {
        static CursorShape shape = CursorShape::Arrow;
        return shape;
    }
};

}  // namespace engine
