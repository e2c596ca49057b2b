/*
 * Binds a call written in content to an object once, at load, and to a component each time it
 * runs. Resolve() has to set target before Run() can succeed. Both use FindReceiver(), so the load
 * check and the call follow the same lookup rule.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

Component* PersistentCall::FindReceiver(const GameObject& obj, std::string_view method) {
    for (auto& c : obj.components()) {
        if (c->IsDestroyed()) continue;
        const TypeInfo* info = c->typeInfo();
        // Components are tried in their order on the object, so when two register the same method
        // only the first receives the call.
        if (info && info->methods.find(method) != info->methods.end()) return c.get();
    }
    return nullptr;
}

bool PersistentCall::Run(std::string_view source) const {
    GameObject* obj = target.Get();
    if (!obj) {
        Log::Error(std::string(source) + ": the target '" + targetName + "' of the call to '" +
                   method + "' is missing or destroyed");
        return false;
    }
    Component* receiver = FindReceiver(*obj, method);
    if (!receiver) {
        Log::Error(std::string(source) + ": no component on '" + obj->name() + "' has a method '" +
                   method + "'");
        return false;
    }
    return receiver->CallMethod(method);
}

void PersistentCall::Resolve(LoadContext& ctx, const std::string& where) {
    GameObject* obj = ctx.FindObject(targetName);
    if (!obj) return ctx.Error(where, "no object named '" + targetName + "'");
    // The target is kept even if the method check below fails; Run() then looks again and logs its
    // own error.
    target = obj;
    if (!FindReceiver(*obj, method))
        ctx.Error(where, "no component on '" + targetName + "' has a method '" + method + "'");
}

}  // namespace engine
