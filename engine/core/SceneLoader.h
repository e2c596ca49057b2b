#pragma once
// Scenes and prefabs from JSON documents: content/scenes/NAME.json, content/prefabs/NAME.json.
//
// A scene is {"objects": [OBJECT, ...]}; a prefab file is one OBJECT. An OBJECT:
//   {"name": "Door", "active": true, "tag": "MainCamera",
//    "position": [x, y, z], "scale": [sx, sy(, sz)] or s, "rotation": degrees,
//    "sprite": {"image": "Chapter1/Door", "size": [w, h], "color": [r, g, b, a] | "#RRGGBB",
//               "order": n, "flipX": false},            shorthand for a SpriteRenderer
//    "collider": true | {"size": [w, h], "offset": [x, y]},   shorthand for a BoxCollider
//    "components": [{"type": "DoorController", "enabled": true, "field": value, ...}],
//    "children": [OBJECT, ...]}
// A prefab instance is an OBJECT with "prefab": "Name": the prefab's object, with the
// instance's own keys overriding (name, active, transform, sprite, collider); its "components"
// entries set fields of the prefab's component of the same type (or add one), and its
// "children" are added. Object references in fields are names or "Parent/Child" paths,
// resolved after every object of the load exists (this load first, then any loaded scene).
//
// Errors name the file and where: a document that does not parse fails the load (the current
// scene stays); unknown component types, unknown fields, bad values and missing resources are
// logged and skipped, and the rest loads.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class LoadContext;

class SceneLoader : public ISceneProvider {
public:
    // contentRoot holds the "scenes" and "prefabs" folders.
    explicit SceneLoader(std::string contentRoot);

    std::shared_ptr<void> Prepare(const std::string& name) override;
    void Instantiate(const std::string& name, const std::shared_ptr<void>& prepared) override;

    // Instantiates the prefab under parent (or at the root of the active scene), woken at once.
    GameObject* InstantiatePrefab(const std::string& name, Transform* parent = nullptr);
    // Builds objects from a scene document already parsed (tests, tools). Returns the roots.
    std::vector<GameObject*> InstantiateDocument(const nlohmann::json& doc, const std::string& file);
    // Whether a scene file of that name exists.
    bool SceneExists(const std::string& name) const;
    const std::string& contentRoot() const { return _root; }

    // Reads a JSON file; on failure logs "<file>:<line>:<column>: <message>" and returns null.
    static std::shared_ptr<nlohmann::json> ReadJsonFile(const std::string& file);
    // Parses JSON text; errors name the file with line and column.
    static std::shared_ptr<nlohmann::json> ParseJson(const std::string& text, const std::string& file);
    // Whether a scene or prefab name is a plain name (no path separators or "..").
    static bool IsSafeName(const std::string& name);

private:
    GameObject* BuildObject(const nlohmann::json& desc, Transform* parent, LoadContext& ctx, const std::string& where,
                            int prefabDepth);
    void ApplyObjectKeys(GameObject* obj, const nlohmann::json& desc, LoadContext& ctx, const std::string& where);
    void ApplyComponents(GameObject* obj, const nlohmann::json& list, LoadContext& ctx, const std::string& where);
    void SetFields(Component* c, const nlohmann::json& desc, LoadContext& ctx, const std::string& where);
    std::shared_ptr<nlohmann::json> LoadPrefab(const std::string& name, LoadContext& ctx, const std::string& where);

    std::string _root;
    std::map<std::string, std::shared_ptr<nlohmann::json>> _prefabs;
};

}  // namespace engine
