/*
 * Issues each Object a table slot plus a generation number, the pair that Lookup checks before
 * giving out a pointer. Slots are recycled, last freed first, and the generation rises on each
 * reuse.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<uint32_t> freeList;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    if (!t.freeList.empty()) {
        _slot = t.freeList.back();
        t.freeList.pop_back();
    } else {
        _slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    auto& s = t.slots[_slot];
    s.object = this;
    // Generations start at 1 so a default Ref (generation 0) never matches.
    _generation = ++s.generation;
}

Object::~Object() {
    auto& t = Table();
    // The generation stays in the slot: a handle to slot 5, generation 1 still fails after reuse
    // makes it 2.
    t.slots[_slot].object = nullptr;
    t.freeList.push_back(_slot);
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
    auto& t = Table();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    if (s.generation != generation || !s.object || s.object->_destroyed) return nullptr;
    return s.object;
}

}  // namespace engine
