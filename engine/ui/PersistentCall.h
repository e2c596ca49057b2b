#pragma once
// PersistentCall: one call a UI event makes that content declares rather than code adds, written
// in scene JSON as {"target": "Object", "method": "Name"}. The target is found by name (or
// "Parent/Child" path) when the scene loads; the method is a registered method (see Registry.h)
// of some component on it, looked up by name when the call runs. It carries no argument.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

class LoadContext;

struct PersistentCall {
    Ref<GameObject> target;  // resolved at load; empty when missing or destroyed
    std::string targetName;  // as written in the content, for log lines
    std::string method;      // a registered method name

    // Runs method on the first live component of target that registers it. Logs one line
    // naming source, the target and the method, and returns false, when the target is gone
    // or none of its components has the method.
    bool Run(std::string_view source) const;
    // The first live component of obj whose type registers method; nullptr when none.
    static Component* FindReceiver(const GameObject& obj, std::string_view method);
    // Load step: finds the target by name in ctx and checks that something on it has the
    // method, reporting problems at `where` in the loaded file.
    void Resolve(LoadContext& ctx, const std::string& where);
};

}  // namespace engine
