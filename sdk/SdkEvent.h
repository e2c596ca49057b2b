#pragma once
// An event of a stand-in SDK, raised on the SDK's thread and subscribed from the main thread,
// as the vendor SDKs' events are. Add returns a token for Remove; a raise calls the handlers
// present when it began, outside the lock, so a handler may add or remove handlers.

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = unsigned long long;

    Token Add(Handler handler) {
        std::lock_guard lock(_mutex);
        _handlers.emplace_back(++_next, std::move(handler));
        return _next;
    }
    void Remove(Token token) {
        std::lock_guard lock(_mutex);
        std::erase_if(_handlers, [token](const auto& h) { return h.first == token; });
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _handlers.clear();
    }
    bool empty() const {
        std::lock_guard lock(_mutex);
        return _handlers.empty();
    }
    void Raise(Args... args) const {
        std::vector<std::pair<Token, Handler>> handlers;
        {
            std::lock_guard lock(_mutex);
            handlers = _handlers;
        }
        for (auto& h : handlers)
            if (h.second) h.second(args...);
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<Token, Handler>> _handlers;
    Token _next = 0;
};

}  // namespace sdk
