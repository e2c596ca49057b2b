/*
 * Stores component descriptions by name and type, flattens inheritance among them and reads field
 * values from JSON. The first Find after an Add copies base members into derived entries, so
 * lookups need no walk up the bases. During a load, LoadContext counts errors and holds back
 * reference lookups until RunDeferred, when FindObject can see the objects the load has added.
 */
#include "engine/core/Registry.h"

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// A function-local static, so Register objects in other source files can add types during static
// initialisation, whatever order they run in.
TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(TypeInfo info) {
    if (_byName.count(info.name)) {
        Log::Error("TypeRegistry: component type '" + info.name + "' is registered twice");
        return;
    }
    _byType[info.type] = info.name;
    std::string name = info.name;
    _byName.emplace(std::move(name), std::move(info));
    _merged = false;
}

void TypeRegistry::MergeBases() const {
    if (_merged) return;
    _merged = true;
    std::set<std::string> done;
    // Depth-first so a base's own bases are merged before it is copied.
    std::function<void(TypeInfo&)> merge = [&](TypeInfo& info) {
        if (!done.insert(info.name).second) return;
        for (std::type_index baseType : info.bases) {
            auto it = _byType.find(baseType);
            if (it == _byType.end()) continue;
            TypeInfo& base = _byName.at(it->second);
            merge(base);
            // Base fields go in front, since FindField searches from the back and must meet the
            // type's own first. try_emplace keeps existing entries, so own methods and routines
            // win too.
            std::vector<FieldInfo> fields = base.fields;
            for (auto& f : info.fields) fields.push_back(f);
            info.fields = std::move(fields);
            for (auto& [n, m] : base.methods) info.methods.try_emplace(n, m);
            for (auto& [n, r] : base.routines) info.routines.try_emplace(n, r);
            if (!info.construct) info.construct = base.construct;
        }
        // Cleared so a further pass, after another Add, does not copy the inherited fields in
        // twice.
        info.bases.clear();
    };
    for (auto& [name, info] : _byName) merge(info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    MergeBases();
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    MergeBases();
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : &_byName.at(it->second);
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    // Later entries (the derived type's own) win over inherited ones of the same name.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->name == field) return &*it;
    return nullptr;
}

bool ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, std::string& err) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        err = "expected an array of " + std::to_string(minCount) +
              (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers";
        return false;
    }
    // Entries past j.size() keep what the caller put in out, which is how a three-number colour
    // gets alpha 1.
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return err = "expected numbers", false;
        out[i] = j[i].get<float>();
    }
    return true;
}

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, LoadContext&, const std::string&, std::string& err) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return err = "expected \"#RRGGBB\" or \"#RRGGBBAA\"", false;
        float v[4] = {1, 1, 1, 1};
        // For "#FF8000", FF gives 1, 80 gives 128 / 255 = 0.502 and 00 gives 0; i = 6 ends the
        // loop and alpha stays 1.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
            if (hi < 0 || lo < 0) return err = "bad hexadecimal colour", false;
            v[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, v, 3, 4, err)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

void LoadContext::Error(std::string_view where, std::string_view message) {
    ++_errors;
    Log::Error(_file + ": " + std::string(where) + ": " + std::string(message));
}

void LoadContext::RunDeferred() {
    // Taken out of the member first: an action that defers another would otherwise grow the vector
    // being iterated. Such an addition waits for the next RunDeferred.
    auto actions = std::move(_deferred);
    _deferred.clear();
    for (auto& a : actions) a();
}

GameObject* LoadContext::FindObject(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (GameObject* obj : _objects) {
        if (obj->IsDestroyed() || obj->name() != first) continue;
        if (slash == std::string_view::npos) return obj;
        // For "Door/Knob", a Door without that child is passed over and the next object named Door
        // is tried.
        if (Transform* t = obj->transform().Find(nameOrPath.substr(slash + 1))) return &t->gameObject();
    }
    // Only a plain name falls back to the engine-wide search; a path must match within this load.
    if (slash == std::string_view::npos)
        if (Engine* e = Engine::Current()) return e->Find(nameOrPath, true);
    return nullptr;
}

}  // namespace engine
