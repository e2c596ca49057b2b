#pragma once
// AnimatorParameters: the named boolean switches an Animator's states test, declared in content
// with their starting values. Only declared names can be set; reading an undeclared one gives
// false.
//
// Scene JSON (the Animator's "parameters" field): {"dark": false, "open": true}

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Registry.h"

namespace engine {

class AnimatorParameters {
public:
    // Whether a parameter of that name is declared.
    bool Has(std::string_view name) const { return _values.find(name) != _values.end(); }
    // The value; false when undeclared.
    bool Get(std::string_view name) const {
        auto it = _values.find(name);
        return it != _values.end() && it->second;
    }
    // Sets a declared parameter. Returns false (and changes nothing) when it is undeclared.
    bool Set(std::string_view name, bool value) {
        auto it = _values.find(name);
        if (it == _values.end()) return false;
        it->second = value;
        return true;
    }
    // Declares a parameter (or resets a declared one) with its value.
    void Declare(std::string name, bool value) { _values[std::move(name)] = value; }
    // Every parameter by name.
    const std::map<std::string, bool, std::less<>>& values() const { return _values; }

private:
    std::map<std::string, bool, std::less<>> _values;
};

// JSON: an object of name: true|false. Entries that are not booleans are reported and skipped.
template <>
struct FieldCodec<AnimatorParameters> {
    static bool Read(const nlohmann::json& j, AnimatorParameters& out, LoadContext& ctx,
                     const std::string& where, std::string& err);
};

}  // namespace engine
