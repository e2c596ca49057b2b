#pragma once
// ViewObjects: finding a view's named objects for its controllers, inactive ones included (a
// close-up or a lamp the scene keeps switched off is still the view's object), and only among
// the loaded scenes: a surviving object of the same name (the pause panel's slider "Handle")
// is never taken for the view's. An object the
// view lacks is reported once per visit of the view and name ("<who>: view \"V\" has no object
// \"O\"") and reads as nullptr, so the controller skips just that object and the rest of the view
// works.

#include <string_view>

#include "engine/core/GameObject.h"

namespace cellbreak::rooms {

struct ViewObjects {
    // The first object of that name in the loaded scenes (survivors left out), active or not;
    // nullptr (logged once) when there is none.
    static engine::GameObject* Find(std::string_view who, std::string_view name);
};

}  // namespace cellbreak::rooms
