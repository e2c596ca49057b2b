#pragma once
// ViewObjects: small steps the room controllers share.
//
//   ViewObjects::Find(who, "Lamp")  a view's named object, inactive ones included (a close-up or
//                                a lamp the scene keeps switched off is still the view's object),
//                                and only among the loaded scenes: a surviving object of the same
//                                name (the pause panel's slider "Handle") is never taken for the
//                                view's. An object the view lacks is reported once per visit of
//                                the view and name ("<who>: view \"V\" has no object \"O\"") and
//                                reads as nullptr, so the controller skips just that object and
//                                the rest of the view works.
//   Required("Doors")            the same without a reporter's name ("View \"V\" has no object
//                                \"O\"")
//   ApplyOpenPicture(b1, b2, v)  the closed picture "Background1" lies over the open one
//                                "Background2": 1 uncovers the open one (b1 off, b2 on), 0 shows
//                                both (the closed one on top), other values change nothing
//   LeaveToLevelSelect(key)      an episode's last tap: key = 1, the loading screen up, the level
//                                select loading

#include <string_view>

#include "engine/core/GameObject.h"

namespace cellbreak::rooms {

struct ViewObjects {
    // The first object of that name in the loaded scenes (survivors left out), active or not;
    // nullptr (logged once per visit) when there is none. An empty `who` logs "View ...".
    static engine::GameObject* Find(std::string_view who, std::string_view name);
};

engine::GameObject* Required(const char* name);
void ApplyOpenPicture(engine::GameObject* background1, engine::GameObject* background2, int value);
void LeaveToLevelSelect(const char* finishedKey);

}  // namespace cellbreak::rooms
