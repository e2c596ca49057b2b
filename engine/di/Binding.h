#pragma once
// Binding: the container's record of one single-instance binding — the contracts it answers
// to, how its instance is made, and the state of that instance. Filled by the binders
// (ConcreteBinder, ScopeBinder), read by Container; game code never touches it.
//
// The instance is kept as a void* to the concrete type; each contract carries the function
// that turns it into a pointer to that contract, so multiple inheritance adjusts correctly.

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class IResolver;
}

namespace engine::di {

class Container;
class IInitializable;

struct Binding {
    // One type the binding answers to.
    struct Contract {
        std::type_index type;
        // Concrete instance (void* to the concrete type) to a pointer to this contract.
        void* (*cast)(void*) = nullptr;
    };
    enum class State { Empty, Creating, Ready, Failed };

    size_t index = 0;                        // position in binding order
    std::vector<std::type_index> listed;     // the contracts as written in the Bind call
    std::vector<Contract> contracts;         // those registered (duplicates left out)
    std::type_index concrete{typeid(void)};  // known once a From... step ran
    std::string source;                      // "FromNew", "FromComponentInNewPrefab('Ads')"...
    bool interfaces = false;                 // BindInterfacesTo / BindInterfacesAndSelfTo
    bool listsInitializable = false;         // IInitializable was among the contracts
    bool dropped = false;                    // every contract was already bound elsewhere
    bool eager = false;                      // NonLazy

    // Makes the instance (void* to the concrete type) or returns nullptr after logging why.
    std::function<void*(Container&, Binding&)> create;
    // Injects a plain instance; false when it could not (already logged).
    std::function<bool(void*, IResolver&)> construct;
    // Deletes an instance the container owns (plain FromNew); null for everything else.
    void (*destroy)(void*) = nullptr;
    // Concrete instance to IInitializable, for initializable bindings; null otherwise.
    IInitializable* (*initializable)(void*) = nullptr;

    State state = State::Empty;
    void* instance = nullptr;
    bool isObject = false;  // instance is an engine Object (component), checked through handle
    Ref<Object> handle;
    bool initialized = false;

    // "AdsService (IAdsService, IAdsDebugInfo)" for log lines.
    std::string Label() const;
    // The registered contract of that type, or nullptr.
    Contract* FindContract(std::type_index type);
    // Whether the instance exists and, for engine objects, is not destroyed.
    bool Alive() const { return state == State::Ready && (!isObject || handle.Get() != nullptr); }
};

}  // namespace engine::di
