#pragma once
// A multicast event in the manner of a C# event: handlers are added and removed; raising calls
// each handler added before the raise, in the order added. Add returns a token for Remove.
// Handlers may add or remove handlers while the event is being raised. Main thread only.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = unsigned long long;

    // Adds a handler; returns its token.
    Token Add(Handler handler) {
        _handlers.push_back({++_next, std::move(handler)});
        return _next;
    }
    // Removes the handler of that token (no effect when already removed).
    void Remove(Token token) {
        for (auto& h : _handlers)
            if (h.token == token) h.handler = nullptr;
        if (_raising == 0) Compact();
    }
    void Clear() {
        for (auto& h : _handlers) h.handler = nullptr;
        if (_raising == 0) Compact();
    }
    bool empty() const {
        for (auto& h : _handlers)
            if (h.handler) return false;
        return true;
    }
    // Calls every handler present when the raise began.
    void Raise(Args... args) {
        ++_raising;
        size_t n = _handlers.size();
        for (size_t i = 0; i < n; ++i) {
            Handler h = _handlers[i].handler;  // a copy: the handler may remove itself
            if (h) h(args...);
        }
        if (--_raising == 0) Compact();
    }

private:
    void Compact() {
        std::erase_if(_handlers, [](const Entry& e) { return !e.handler; });
    }
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> _handlers;
    Token _next = 0;
    int _raising = 0;
};

}  // namespace engine
