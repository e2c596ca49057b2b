/*
 * Turns JSON descriptions of scenes and prefabs into game objects. A scene goes through Prepare,
 * which reads and checks the file, and then Instantiate, which builds from the result; a prefab is
 * read on first use and kept in _prefabs. Both ways end in BuildObject, which follows prefab
 * references and, through ApplyObjectKeys, goes down into children. One LoadContext travels
 * through the whole build, collecting objects and taking errors, and its deferred work runs after
 * the last object is built. A bad key or field is reported and skipped, and the rest still loads.
 */
#include "engine/core/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteRenderer.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// What Prepare hands to Instantiate behind a shared_ptr<void>. The file name goes along so that
// errors found while building can still name their source.
struct PreparedScene {
    std::shared_ptr<json> doc;
    std::string file;
};

// The keys an object description may have. A key newly handled in ApplyObjectKeys must be added
// here too, or it is reported as unknown even though it works. "comment" is accepted and has no
// effect.
const std::set<std::string>& ObjectKeys() {
    static const std::set<std::string> keys{"name",   "active", "tag",      "position", "scale",    "rotation",
                                            "sprite", "collider", "components", "children", "prefab", "comment"};
    return keys;
}

}  // namespace

SceneLoader::SceneLoader(std::string contentRoot) : _root(std::move(contentRoot)) {}

// Accepts a single path component, because names are pasted into file paths: "level.1" passes,
// while "a/b", ".." and the empty name do not. A NUL is refused since it would end the path early
// in C file calls.
bool SceneLoader::IsSafeName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != ".." && name.find('\0') == std::string::npos;
}

std::shared_ptr<json> SceneLoader::ParseJson(const std::string& text, const std::string& file) {
    try {
        return std::make_shared<json>(json::parse(text));
    } catch (const json::parse_error& e) {
        size_t line = 1, col = 1;
        for (size_t i = 0; i < e.byte - (e.byte > 0 ? 1 : 0) && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        std::string what = e.what();
        // The library's message starts with its own error id and position; the position is already
        // in our prefix, so the text is kept from "syntax error" on.
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        Log::Error(file + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " + what);
        return nullptr;
    } catch (const json::exception& e) {
        // Numbers out of range and similar: not a syntax error, still a broken file.
        Log::Error(file + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<json> SceneLoader::ReadJsonFile(const std::string& file) {
    // Binary mode keeps line endings as they are in the file, so byte positions in parse errors
    // match it.
    std::ifstream in(fs::u8path(file), std::ios::binary);
    if (!in) {
        Log::Error(file + ": cannot be read");
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJson(ss.str(), file);
}

bool SceneLoader::SceneExists(const std::string& name) const {
    std::error_code ec;
    // The name is checked before a path is made from it. With the error code argument, a failed
    // file check gives false instead of throwing.
    return IsSafeName(name) && fs::is_regular_file(fs::u8path(_root + "/scenes/" + name + ".json"), ec);
}

std::shared_ptr<void> SceneLoader::Prepare(const std::string& name) {
    if (!SceneExists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the content (" + _root +
                   "/scenes/" + name + ".json)");
        return nullptr;
    }
    std::string file = _root + "/scenes/" + name + ".json";
    auto doc = ReadJsonFile(file);
    if (!doc) return nullptr;
    // On this non-const document, [] adds a null for a missing "objects", which then fails
    // is_array(). The is_object() test must come first, as [] with a key throws on an array.
    if (!doc->is_object() || !(*doc)["objects"].is_array()) {
        Log::Error(file + ": a scene is an object with an \"objects\" array");
        return nullptr;
    }
    return std::make_shared<PreparedScene>(PreparedScene{doc, file});
}

// The pointer must be a non-null result of Prepare: the cast is unchecked and the scene is
// dereferenced at once.
void SceneLoader::Instantiate(const std::string&, const std::shared_ptr<void>& prepared) {
    auto scene = std::static_pointer_cast<PreparedScene>(prepared);
    InstantiateDocument(*scene->doc, scene->file);
}

// Returns the top-level objects; children are reached through them. An entry that could not be
// built is left out, so positions in the result may not match those in the array.
std::vector<GameObject*> SceneLoader::InstantiateDocument(const json& doc, const std::string& file) {
    Engine& engine = Engine::Get();
    LoadContext ctx(file);
    std::vector<GameObject*> roots;
    Engine::InstantiationScope scope(engine, ctx.objects());
    // A bare array of objects is accepted as well as an object with an "objects" array. An object
    // without that key falls through to the error below.
    const json& objects = doc.is_object() && doc.contains("objects") ? doc["objects"] : doc;
    if (objects.is_array()) {
        for (size_t i = 0; i < objects.size(); ++i)
            if (GameObject* obj = BuildObject(objects[i], nullptr, ctx, "objects[" + std::to_string(i) + "]", 0))
                roots.push_back(obj);
    } else {
        ctx.Error("objects", "expected an array of objects");
    }
    // Deferred work waits until the whole array is built, so it may concern objects that come
    // later in the file, and it runs while the instantiation scope is still open.
    ctx.RunDeferred();
    return roots;
}

GameObject* SceneLoader::InstantiatePrefab(const std::string& name, Transform* parent) {
    Engine& engine = Engine::Get();
    std::string file = _root + "/prefabs/" + name + ".json";
    LoadContext ctx(file);
    auto doc = LoadPrefab(name, ctx, "prefab");
    if (!doc) return nullptr;
    GameObject* obj = nullptr;
    {
        Engine::InstantiationScope scope(engine, ctx.objects());
        // The depth starts at 1 because this description is already inside one prefab.
        obj = BuildObject(*doc, parent, ctx, name, 1);
        ctx.RunDeferred();
    }
    return obj;
}

std::shared_ptr<json> SceneLoader::LoadPrefab(const std::string& name, LoadContext& ctx, const std::string& where) {
    // Names in the cache passed the checks below when they were first loaded. The document is
    // shared by all later instances, so it must not be changed.
    if (auto it = _prefabs.find(name); it != _prefabs.end()) return it->second;
    if (!IsSafeName(name)) {
        ctx.Error(where, "bad prefab name '" + name + "'");
        return nullptr;
    }
    std::string file = _root + "/prefabs/" + name + ".json";
    std::error_code ec;
    if (!fs::is_regular_file(fs::u8path(file), ec)) {
        ctx.Error(where, "no prefab '" + name + "' (" + file + ")");
        return nullptr;
    }
    auto doc = ReadJsonFile(file);
    if (doc && !doc->is_object()) {
        Log::Error(file + ": a prefab is one object description");
        doc = nullptr;
    }
    // Failures are not cached, so a prefab that is missing or broken now is looked for again on
    // the next request.
    if (doc) _prefabs[name] = doc;
    return doc;
}

// With a "prefab" key, the prefab's object is built first and this description's keys are then
// applied over it. A prefab named "Enemy" with tag "foe", used with the name "Boss", gives an
// object "Boss" still tagged "foe". The object is created at the innermost description of such a
// chain, so a failed prefab reference returns nullptr before anything is created for it.
GameObject* SceneLoader::BuildObject(const json& desc, Transform* parent, LoadContext& ctx, const std::string& where,
                                     int prefabDepth) {
    if (!desc.is_object()) {
        ctx.Error(where, "expected an object description");
        return nullptr;
    }
    GameObject* obj = nullptr;
    if (desc.contains("prefab")) {
        const json& p = desc["prefab"];
        if (!p.is_string()) {
            ctx.Error(where + ".prefab", "expected a prefab name");
            return nullptr;
        }
        // Each prefab that refers directly to another adds one. From a scene object at depth 0, a
        // chain of nine prefabs builds, and a tenth is refused at depth 9.
        if (prefabDepth > 8) {
            ctx.Error(where, "prefabs nest too deep (a prefab includes itself?)");
            return nullptr;
        }
        auto prefab = LoadPrefab(p.get<std::string>(), ctx, where + ".prefab");
        if (!prefab) return nullptr;
        obj = BuildObject(*prefab, parent, ctx, where + " (prefab " + p.get<std::string>() + ")", prefabDepth + 1);
        if (!obj) return nullptr;
    } else {
        bool named = desc.contains("name") && desc["name"].is_string();
        std::string name = named ? desc["name"].get<std::string>() : std::string("GameObject");
        if (!named) ctx.Error(where, "an object needs a \"name\" string");
        obj = Engine::Get().CreateObject(name, parent);
        // Registered in this branch alone, so an object made through a prefab is not added a
        // second time by the outer description.
        ctx.AddObject(obj);
    }
    ApplyObjectKeys(obj, desc, ctx, where);
    return obj;
}

void SceneLoader::ApplyObjectKeys(GameObject* obj, const json& desc, LoadContext& ctx, const std::string& where) {
    // Taken before the name is applied, so messages about a renamed prefab instance show the
    // prefab's name.
    std::string at = where + " '" + obj->name() + "'";
    for (auto& [key, value] : desc.items())
        if (!ObjectKeys().count(key)) ctx.Error(at, "unknown key \"" + key + "\"");

    std::string err;
    if (desc.contains("name") && desc["name"].is_string()) obj->SetName(desc["name"].get<std::string>());
    if (desc.contains("tag")) {
        if (desc["tag"].is_string()) obj->SetTag(desc["tag"].get<std::string>());
        else ctx.Error(at + ".tag", "expected a string");
    }
    Transform& t = obj->transform();
    if (desc.contains("position")) {
        Vec3 p = t.localPosition();
        if (FieldCodec<Vec3>::Read(desc["position"], p, ctx, at, err)) t.SetLocalPosition(p);
        else ctx.Error(at + ".position", err);
    }
    if (desc.contains("scale")) {
        const json& s = desc["scale"];
        // A single number scales x and y and leaves z at 1: 2 gives {2, 2, 1}. An array of two
        // numbers also gets z = 1 below.
        if (s.is_number()) {
            float v = s.get<float>();
            t.SetLocalScale({v, v, 1});
        } else {
            Vec3 v{1, 1, 1};
            if (FieldCodec<Vec3>::Read(s, v, ctx, at, err)) {
                if (s.size() == 2) v.z = 1;
                t.SetLocalScale(v);
            } else {
                ctx.Error(at + ".scale", err);
            }
        }
    }
    if (desc.contains("rotation")) {
        if (desc["rotation"].is_number()) t.SetLocalRotation(desc["rotation"].get<float>());
        else ctx.Error(at + ".rotation", "expected degrees");
    }
    if (desc.contains("sprite")) {
        const json& s = desc["sprite"];
        // An existing renderer is reused, so a prefab instance can change single sprite fields and
        // keep the others.
        auto* sr = obj->GetComponent<SpriteRenderer>();
        if (!sr) sr = obj->AddComponent<SpriteRenderer>();
        if (!s.is_object()) {
            ctx.Error(at + ".sprite", "expected an object");
        } else {
            // Short keys are renamed to the component's field names: {"image": "a", "order": 3}
            // becomes {"sprite": "a", "sortingOrder": 3}. Errors from SetFields therefore show the
            // long names.
            json fields = json::object();
            for (auto& [k, v] : s.items()) {
                if (k == "image") fields["sprite"] = v;
                else if (k == "order") fields["sortingOrder"] = v;
                else fields[k] = v;
            }
            SetFields(sr, fields, ctx, at + ".sprite");
        }
    }
    if (desc.contains("collider")) {
        const json& c = desc["collider"];
        auto* col = obj->GetComponent<BoxCollider>();
        // false removes a collider that came from the prefab, true makes sure there is one, and an
        // object also sets its fields.
        if (c.is_boolean() && !c.get<bool>()) {
            if (col) GameObject::Destroy(col);
        } else {
            if (!col) col = obj->AddComponent<BoxCollider>();
            if (c.is_object()) SetFields(col, c, ctx, at + ".collider");
            else if (!c.is_boolean()) ctx.Error(at + ".collider", "expected true, false or an object");
        }
    }
    if (desc.contains("components")) ApplyComponents(obj, desc["components"], ctx, at);
    if (desc.contains("children")) {
        const json& children = desc["children"];
        if (!children.is_array()) {
            ctx.Error(at + ".children", "expected an array");
        } else {
            // Children are added to those the prefab already made; they do not replace or match
            // them.
            for (size_t i = 0; i < children.size(); ++i)
                BuildObject(children[i], &obj->transform(), ctx, at + ".children[" + std::to_string(i) + "]", 0);
        }
    }
    // Applied last, so the components and children are in place when the active state changes.
    if (desc.contains("active")) {
        if (desc["active"].is_boolean()) obj->SetActive(desc["active"].get<bool>());
        else ctx.Error(at + ".active", "expected true or false");
    }
}

void SceneLoader::ApplyComponents(GameObject* obj, const json& list, LoadContext& ctx, const std::string& where) {
    if (!list.is_array()) return ctx.Error(where + ".components", "expected an array");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = where + ".components[" + std::to_string(i) + "]";
        const json& desc = list[i];
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
            ctx.Error(at, "a component needs a \"type\" string");
            continue;
        }
        std::string type = desc["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Get().Find(type);
        // A type registered without a create function cannot be made from a file and is reported
        // like an unknown one.
        if (!info || !info->create) {
            ctx.Error(at, "unknown component type '" + type + "'");
            continue;
        }
        // A prefab instance's entry overrides the existing component of that type.
        Component* c = nullptr;
        // Types are matched exactly, by their TypeInfo pointer, and destroyed components are
        // passed over. If several match, the last one is taken.
        for (auto& existing : obj->components())
            if (!existing->IsDestroyed() && existing->typeInfo() == info) c = existing.get();
        if (!c) c = obj->Attach(info->create());
        SetFields(c, desc, ctx, at + " " + type);
    }
}

// Writes each key through the setter in the component's type table. A field that fails is reported
// and the others are still set. Without type info there is no table, so every key but "type",
// "comment" and "enabled" counts as unknown.
void SceneLoader::SetFields(Component* c, const json& desc, LoadContext& ctx, const std::string& where) {
    const TypeInfo* info = c->typeInfo();
    for (auto& [key, value] : desc.items()) {
        if (key == "type" || key == "comment") continue;
        if (key == "enabled") {
            if (value.is_boolean()) c->SetEnabled(value.get<bool>());
            else ctx.Error(where + ".enabled", "expected true or false");
            continue;
        }
        const FieldInfo* field = info ? info->FindField(key) : nullptr;
        if (!field) {
            ctx.Error(where, "unknown field \"" + key + "\"");
            continue;
        }
        std::string err;
        if (!field->set(*c, value, ctx, where + "." + key, err)) ctx.Error(where + "." + key, err);
    }
}

}  // namespace engine
