#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{nullptr, 0}};  // index 0 is never handed out
    std::vector<uint32_t> freeSlots;
};

// Never freed: objects destroyed during static destruction still find their slot.
HandleTable& table() {
    static HandleTable* t = new HandleTable;
    return *t;
}

}  // namespace

Object::Object() {
    HandleTable& t = table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    handleIndex_ = index;
    handleGeneration_ = t.slots[index].generation;
}

Object::~Object() {
    HandleTable& t = table();
    Slot& s = t.slots[handleIndex_];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;  // 0 means "never set" in a Ref
    t.freeSlots.push_back(handleIndex_);
}

Object* Object::Resolve(uint32_t index, uint32_t generation) {
    const HandleTable& t = table();
    if (index == 0 || index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
