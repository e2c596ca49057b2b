#pragma once
// Small helpers of the developer tools' UI: a Text found on an object or below it, and placing
// the children of a container one under another (the overlay has no layout groups).

#include <string>

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Vanta_common::Cheats {

// The first Text on obj or below it (inactive ones too), or nullptr.
engine::Text* TextOf(engine::GameObject& obj);
// Sets the text of TextOf(obj) when there is one.
void SetText(engine::GameObject& obj, const std::string& text);
// Places the active children of parent from its top edge down, spacing canvas units apart.
void StackChildren(engine::Transform& parent, float spacing);

}  // namespace Vanta_common::Cheats
