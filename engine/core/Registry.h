#pragma once
// The type registry: how scenes, the container and the script driver reach code.
//
// Every component type registers once, declaratively, next to its definition:
//
//   static const engine::Register<Door> kDoor("Door", [](engine::TypeBuilder<Door>& t) {
//       t.Field("openSprite", &Door::openSprite);   // settable from scene/prefab JSON
//       t.Method("Open", &Door::Open);              // Invoke, buttons, SendMessage
//       t.Routine("Blink", &Door::Blink);           // StartCoroutine("Blink")
//       t.Construct(&Door::Construct);              // injection by the container
//   });
//
// Field types: bool, integers, float, double, std::string, Vec2, Vec3, Color, enums (as
// integers), Ref<GameObject>, Ref<SomeComponent> (by object name or "Parent/Child" path),
// std::shared_ptr<Sprite>/<AudioClip>/<TextAsset> (by resource path) and std::vector of those.
// Nothing else uses strings to find code. In a component's JSON entry the keys "type",
// "enabled" and "comment" are reserved, so no field can carry those names.

#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/resources/Resources.h"

namespace engine {

// Hands out instances by type for injection (implemented by the DI container).
class IResolver {
public:
    virtual ~IResolver() = default;
    // The single instance bound to type, or nullptr when none is bound. The pointer must already
    // be converted to exactly that type (callers static_cast it from void*).
    virtual void* Resolve(std::type_index type) = 0;
    template <class T>
    T* Resolve() {
        return static_cast<T*>(Resolve(std::type_index(typeid(T))));
    }
};

// State of one scene or prefab instantiation: where errors are reported and how object
// references are resolved once every object exists.
class LoadContext {
public:
    explicit LoadContext(std::string file) : _file(std::move(file)) {}
    const std::string& file() const { return _file; }
    // Logs "<file>: <where>: message" and counts the error.
    void Error(std::string_view where, std::string_view message);
    int errorCount() const { return _errors; }
    // Runs after every object of the load exists (reference resolution).
    void Defer(std::function<void()> action) { _deferred.push_back(std::move(action)); }
    void RunDeferred();
    // An object of this load by name or "A/B" path (inactive ones too), then any loaded one.
    GameObject* FindObject(std::string_view nameOrPath) const;
    void AddObject(GameObject* obj) { _objects.push_back(obj); }
    const std::vector<GameObject*>& objects() const { return _objects; }

private:
    std::string _file;
    int _errors = 0;
    std::vector<std::function<void()>> _deferred;
    std::vector<GameObject*> _objects;
};

// Reads one field value from JSON. Returns false with a message on a type mismatch.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
    static bool Read(const nlohmann::json& j, T& out, LoadContext&, const std::string&, std::string& err) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return err = "expected true or false", false;
            out = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            if (!j.is_number_integer()) return err = "expected an integer", false;
            out = static_cast<T>(j.get<int>());
        } else if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) return err = "expected an integer", false;
            out = j.get<T>();
        } else {
            if (!j.is_number()) return err = "expected a number", false;
            out = j.get<T>();
        }
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, LoadContext&, const std::string&, std::string& err) {
        if (!j.is_string()) return err = "expected a string", false;
        out = j.get<std::string>();
        return true;
    }
};

bool ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, std::string& err);

template <>
struct FieldCodec<Vec2> {
    static bool Read(const nlohmann::json& j, Vec2& out, LoadContext&, const std::string&, std::string& err) {
        float v[2] = {out.x, out.y};
        if (!ReadFloats(j, v, 2, 2, err)) return false;
        out = {v[0], v[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static bool Read(const nlohmann::json& j, Vec3& out, LoadContext&, const std::string&, std::string& err) {
        float v[3] = {out.x, out.y, 0};
        if (!ReadFloats(j, v, 2, 3, err)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& out, LoadContext&, const std::string&, std::string& err);
};

template <class R>
bool ReadResource(const nlohmann::json& j, std::shared_ptr<R>& out, LoadContext& ctx, const std::string& where,
                  std::string& err) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return err = "expected a resource path", false;
    auto path = j.get<std::string>();
    if constexpr (std::is_same_v<R, Sprite>) out = Resources::LoadSprite(path);
    if constexpr (std::is_same_v<R, AudioClip>) out = Resources::LoadClip(path);
    if constexpr (std::is_same_v<R, TextAsset>) out = Resources::LoadText(path);
    if (!out) ctx.Error(where, "missing resource '" + path + "'");
    return true;  // a missing resource is reported but leaves the field empty
}

template <class R>
struct FieldCodec<std::shared_ptr<R>,
                  std::enable_if_t<std::is_same_v<R, Sprite> || std::is_same_v<R, AudioClip> ||
                                   std::is_same_v<R, TextAsset>>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<R>& out, LoadContext& ctx, const std::string& where,
                     std::string& err) {
        return ReadResource(j, out, ctx, where, err);
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx, const std::string& where,
                     std::string& err) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return err = "expected an object name or path", false;
        auto name = j.get<std::string>();
        Ref<T>* target = &out;
        // The owner of `out` is a component; it is alive until the deferred step runs.
        ctx.Defer([&ctx, target, name, where] {
            GameObject* obj = ctx.FindObject(name);
            if (!obj) return ctx.Error(where, "no object named '" + name + "'");
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = obj;
            } else if constexpr (std::is_same_v<T, Transform>) {
                *target = &obj->transform();
            } else {
                T* c = obj->GetComponent<T>();
                if (!c) return ctx.Error(where, "object '" + name + "' has no such component");
                *target = c;
            }
        });
        return true;
    }
};

// A list of references resolves as a whole into the member itself: a later read of the same
// field (a prefab instance overriding the list) cannot leave writes aimed at freed storage.
template <class T>
struct FieldCodec<std::vector<Ref<T>>> {
    static bool Read(const nlohmann::json& j, std::vector<Ref<T>>& out, LoadContext& ctx, const std::string& where,
                     std::string& err) {
        if (!j.is_array()) return err = "expected an array", false;
        std::vector<std::string> names;
        for (size_t i = 0; i < j.size(); ++i) {
            if (j[i].is_null()) {
                names.emplace_back();
            } else if (j[i].is_string()) {
                names.push_back(j[i].get<std::string>());
            } else {
                return err = "expected object names or paths", false;
            }
        }
        out.assign(names.size(), Ref<T>());
        std::vector<Ref<T>>* target = &out;
        ctx.Defer([&ctx, target, names, where] {
            target->assign(names.size(), Ref<T>());
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i].empty()) continue;
                std::string at = where + "[" + std::to_string(i) + "]";
                GameObject* obj = ctx.FindObject(names[i]);
                if (!obj) {
                    ctx.Error(at, "no object named '" + names[i] + "'");
                    continue;
                }
                if constexpr (std::is_same_v<T, GameObject>) {
                    (*target)[i] = obj;
                } else if constexpr (std::is_same_v<T, Transform>) {
                    (*target)[i] = &obj->transform();
                } else {
                    T* c = obj->GetComponent<T>();
                    if (!c) ctx.Error(at, "object '" + names[i] + "' has no such component");
                    else (*target)[i] = c;
                }
            }
        });
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx, const std::string& where,
                     std::string& err) {
        if (!j.is_array()) return err = "expected an array", false;
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::Read(j[i], out[i], ctx, where + "[" + std::to_string(i) + "]", err))
                return false;
        return true;
    }
};

struct FieldInfo {
    std::string name;
    // Sets the field from JSON; false with err filled on a type mismatch.
    std::function<bool(Component&, const nlohmann::json&, LoadContext&, const std::string& where, std::string& err)> set;
};

struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>, std::less<>> methods;
    std::map<std::string, std::function<Routine(Component&)>, std::less<>> routines;
    std::function<void(Component&, IResolver&)> construct;
    std::vector<std::type_index> bases;

    const FieldInfo* FindField(std::string_view field) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    void Add(TypeInfo info);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const std::map<std::string, TypeInfo, std::less<>>& all() const { return _byName; }

private:
    void MergeBases() const;
    mutable bool _merged = false;
    mutable std::map<std::string, TypeInfo, std::less<>> _byName;
    std::map<std::type_index, std::string> _byType;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class V>
    TypeBuilder& Field(std::string name, V T::*member) {
        _info.fields.push_back({std::move(name), [member](Component& c, const nlohmann::json& j, LoadContext& ctx,
                                                          const std::string& where, std::string& err) {
                                    return FieldCodec<V>::Read(j, static_cast<T&>(c).*member, ctx, where, err);
                                }});
        return *this;
    }
    TypeBuilder& Method(std::string name, void (T::*method)()) {
        _info.methods[std::move(name)] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }
    TypeBuilder& Routine(std::string name, engine::Routine (T::*method)()) {
        _info.routines[std::move(name)] = [method](Component& c) { return (static_cast<T&>(c).*method)(); };
        return *this;
    }
    // Injection operation: each parameter is a pointer or reference to a bound type.
    template <class... Args>
    TypeBuilder& Construct(void (T::*method)(Args...)) {
        _info.construct = [method](Component& c, IResolver& r) {
            (static_cast<T&>(c).*method)(ResolveArg<Args>(r)...);
        };
        return *this;
    }
    // Takes over the fields, methods, routines and injection of a registered base type
    // (merged when the registry is first read, so registration order does not matter).
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        _info.bases.push_back(std::type_index(typeid(B)));
        return *this;
    }

private:
    template <class A>
    static A ResolveArg(IResolver& r) {
        using Bare = std::remove_cvref_t<std::remove_pointer_t<A>>;
        if constexpr (std::is_pointer_v<A>) {
            return r.Resolve<Bare>();
        } else {
            // A reference cannot be empty: an unbound type fails the injection (the engine logs it).
            Bare* p = r.Resolve<Bare>();
            if (!p) throw std::runtime_error(std::string("Construct needs an unbound type ") + typeid(Bare).name());
            return *p;
        }
    }
    TypeInfo& _info;
};

// Registers T under name at static-initialisation time.
template <class T>
struct Register {
    Register(std::string name, void (*describe)(TypeBuilder<T>&) = nullptr) {
        TypeInfo info;
        info.name = std::move(name);
        info.type = std::type_index(typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::make_unique<T>(); };
        TypeBuilder<T> builder(info);
        if (describe) describe(builder);
        TypeRegistry::Get().Add(std::move(info));
    }
};

}  // namespace engine
