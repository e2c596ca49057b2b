#pragma once
// ViewObjects: small steps the room controllers share.
//
//   Required("Doors")            the view's object of that name, inactive ones too; when the view
//                                lacks it, one error line names the view and the object (the
//                                controller goes on without it)
//   ApplyOpenPicture(b1, b2, v)  the closed picture "Background1" lies over the open one
//                                "Background2": 1 uncovers the open one (b1 off, b2 on), 0 shows
//                                both (the closed one on top), other values change nothing
//   LeaveToLevelSelect(key)      an episode's last tap: key = 1, the loading screen up, the level
//                                select loading

#include "engine/core/GameObject.h"

namespace cellbreak::rooms {

engine::GameObject* Required(const char* name);
void ApplyOpenPicture(engine::GameObject* background1, engine::GameObject* background2, int value);
void LeaveToLevelSelect(const char* finishedKey);

}  // namespace cellbreak::rooms
