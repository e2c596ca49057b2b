#pragma once
// UiEvent: what a UI control raises (a button's click, a slider's change, a tween's end).
//
// It holds persistent calls, declared in scene JSON as [{"target": "Object", "method": "Name"}]
// and resolved when the scene loads, and listeners that code adds. Invoke runs the persistent
// calls first, then the listeners, each in the order it was added. Listeners added or removed
// during an Invoke take effect from the next one. An exception escaping a listener is logged
// with the owning component and the others still run. Main thread only; nothing is queued.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

// Calls f, logging (with owner's type and object) what escapes it.
void InvokeSafely(Component& owner, const std::function<void()>& f);

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Adds a listener called on every Invoke; returns an id for RemoveListener.
    int AddListener(Listener listener) {
        _listeners.emplace_back(_nextId, std::move(listener));
        return _nextId++;
    }
    // Removes the listener with that id; unknown ids are ignored.
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
    }
    // Removes every listener added by code; the persistent calls stay.
    void RemoveAllListeners() { _listeners.clear(); }
    // Number of listeners added by code.
    int listenerCount() const { return static_cast<int>(_listeners.size()); }
    // Adds a persistent call from code (the JSON form does the same at load).
    void AddPersistentCall(GameObject* target, std::string method) {
        _calls.push_back({target, target ? target->name() : std::string(), std::move(method)});
    }
    // The calls declared by content, in order.
    const std::vector<PersistentCall>& persistentCalls() const { return _calls; }

    // Runs the persistent calls, then the listeners; owner names the source in log lines.
    void Invoke(Component& owner, Args... args) const {
        auto calls = _calls;  // copies: a call may change this event
        auto listeners = _listeners;
        std::string source;
        if (!calls.empty()) source = owner.typeName() + " on '" + owner.gameObject().name() + "'";
        for (const PersistentCall& c : calls) c.Run(source);
        for (auto& entry : listeners) InvokeSafely(owner, [&] { entry.second(args...); });
    }

private:
    template <class, class>
    friend struct FieldCodec;
    std::vector<PersistentCall> _calls;
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
    unsigned _loads = 0;  // bumped by every JSON read, so a stale deferred resolution is dropped
};

// JSON: [{"target": "Object", "method": "Name"}, ...]. Bad entries are reported and skipped.
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static bool Read(const nlohmann::json& j, UiEvent<Args...>& out, LoadContext& ctx,
                     const std::string& where, std::string& err) {
        if (!j.is_array())
            return err = "expected an array of {\"target\": ..., \"method\": ...}", false;
        out._calls.clear();
        unsigned load = ++out._loads;
        for (size_t i = 0; i < j.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            const nlohmann::json& e = j[i];
            bool ok = e.is_object() && e.contains("target") && e["target"].is_string() &&
                      e.contains("method") && e["method"].is_string() &&
                      !e["method"].get<std::string>().empty();
            if (!ok) {
                ctx.Error(at, "expected {\"target\": \"Object\", \"method\": \"Name\"}");
                continue;
            }
            for (auto& [key, value] : e.items())
                if (key != "target" && key != "method" && key != "comment")
                    ctx.Error(at, "unknown key \"" + key + "\"");
            out._calls.push_back(
                {nullptr, e["target"].get<std::string>(), e["method"].get<std::string>()});
            size_t index = out._calls.size() - 1;
            UiEvent<Args...>* event = &out;  // a member of a component that outlives the load
            ctx.Defer([&ctx, event, index, load, at] {
                if (event->_loads != load || index >= event->_calls.size()) return;
                event->_calls[index].Resolve(ctx, at);
            });
        }
        return true;
    }
};

}  // namespace engine
