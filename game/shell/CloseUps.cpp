/*
 * Keeps a list of close-ups, each with an owner and two callbacks, so that one call can shut an
 * open one.
 */
#include "game/shell/CloseUps.h"

#include <utility>
#include <vector>

namespace cellbreak::shell {

namespace {

struct Entry {
    engine::Ref<engine::Component> owner;
    std::function<bool()> isOpen;
    std::function<void()> close;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void CloseUps::Add(engine::Component* owner, std::function<bool()> isOpen,
                   std::function<void()> close) {
    // Removing the owner's earlier entry keeps one per owner and moves it to the end.
    std::erase_if(Entries(),
                  [owner](const Entry& e) { return !e.owner || e.owner.Get() == owner; });
    Entries().push_back({owner, std::move(isOpen), std::move(close)});
}

bool CloseUps::CloseOpen() {
    // The callbacks belong to their owner: an entry whose owner has gone is dropped unheard.
    std::erase_if(Entries(), [](const Entry& e) { return !e.owner; });
    // The earliest registered open close-up is closed, one per call.
    for (const Entry& e : Entries()) {
        if (!e.owner->isActiveAndEnabled() || !e.isOpen()) continue;
        e.close();
        return true;
    }
    return false;
}

}  // namespace cellbreak::shell
