// Object: the base of everything a scene owns (game objects and components),
// and Ref<T>, the weak handle everything else keeps to them.
//
// Each Object takes a slot in one process-wide handle table when it is made and
// frees it when it is destroyed; the slot's generation count goes up on every
// free. A Ref<T> remembers the slot and the generation, so once its target is
// destroyed it reads as empty instead of pointing at freed memory (the same idea
// as a generation-counted handle in a physics engine). Single-threaded.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

class HandleTable {
public:
    struct Slot {
        Object* target = nullptr;
        uint32_t generation = 1;
    };
    static uint32_t Acquire(Object* target);  // returns the slot index (never 0)
    static void Release(uint32_t index);
    static Object* Resolve(uint32_t index, uint32_t generation) {
        if (index == 0 || index >= slots().size()) return nullptr;
        const Slot& s = slots()[index];
        return s.generation == generation ? s.target : nullptr;
    }
    static uint32_t Generation(uint32_t index) { return slots()[index].generation; }
    static size_t LiveCount();

private:
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint32_t handleIndex() const { return handleIndex_; }
    uint32_t handleGeneration() const { return handleGeneration_; }
    // Creation number: a process-wide counter, so "made earlier" is well defined
    // (physics results are ordered by it).
    uint64_t serial() const { return serial_; }

private:
    uint32_t handleIndex_ = 0;
    uint32_t handleGeneration_ = 0;
    uint64_t serial_ = 0;
};

// Weak handle. Reads as empty (nullptr, false) once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) {        // NOLINT: implicit from a pointer, like a plain reference field
        if (target) {
            const Object* o = static_cast<const Object*>(target);
            index_ = o->handleIndex();
            generation_ = o->handleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

    T* get() const {
        Object* o = HandleTable::Resolve(index_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void Reset() { index_ = generation_ = 0; }
    // True if this handle was ever set, even if its target is gone now.
    bool WasSet() const { return index_ != 0; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
