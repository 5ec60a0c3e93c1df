/*
 * Keeps a growable table of slots plus a stack of freed indices, so the index released last is the
 * first reused. Constructing an Object claims a slot, then copies that slot's current generation
 * and takes the next serial. Destroying it gives the slot back.
 */
#include "platform/base/Object.h"

#include <cassert>

namespace engine {

namespace {
uint64_t g_nextSerial = 1;
}

std::vector<HandleTable::Slot>& HandleTable::slots() {
    static std::vector<Slot> s(1);  // slot 0 is the null handle
    return s;
}

std::vector<uint32_t>& HandleTable::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

uint32_t HandleTable::Acquire(Object* target) {
    auto& s = slots();
    auto& f = freeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    s[index].target = target;
    return index;
}

void HandleTable::Release(uint32_t index) {
    auto& s = slots();
    assert(index != 0 && index < s.size() && s[index].target && "releasing a handle slot twice");
    s[index].target = nullptr;
    // Bumping on release makes old handles stale at once: a Ref holding index 3, generation 1
    // still fails after slot 3 is reused as generation 2.
    ++s[index].generation;
    if (s[index].generation == 0) s[index].generation = 1;  // 0 never matches a live slot
    freeList().push_back(index);
}

size_t HandleTable::LiveCount() {
    size_t n = 0;
    for (auto& s : slots())
        if (s.target) ++n;
    return n;
}

Object::Object() {
    handleIndex_ = HandleTable::Acquire(this);
    handleGeneration_ = HandleTable::Generation(handleIndex_);
    serial_ = g_nextSerial++;
}

Object::~Object() { HandleTable::Release(handleIndex_); }

}  // namespace engine
