// Event: a list of handlers keyed by owner, called in the order they were added
// (AddFirst puts a handler before all those added so far).
//
// Raise iterates a snapshot: a handler may add or remove handlers (its own
// included) while it runs; the change takes effect from the next Raise, except
// that a handler whose owner was destroyed meanwhile is skipped. "Removing the
// same handler" is removing by owner (and key, when one owner adds several).
#pragma once

#include <functional>
#include <vector>

#include "platform/base/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const Object* owner, Handler h, int key = 0) {
        entries_.push_back({owner, Ref<Object>(const_cast<Object*>(owner)), key, std::make_shared<Handler>(std::move(h))});
    }
    void AddFirst(const Object* owner, Handler h, int key = 0) {
        entries_.insert(entries_.begin(),
                        {owner, Ref<Object>(const_cast<Object*>(owner)), key, std::make_shared<Handler>(std::move(h))});
    }
    // Removes the last handler added with this owner and key (one, like removing a delegate).
    void Remove(const Object* owner, int key = 0) {
        for (size_t i = entries_.size(); i-- > 0;)
            if (entries_[i].owner == owner && entries_[i].key == key) {
                entries_.erase(entries_.begin() + static_cast<long>(i));
                return;
            }
    }
    void RemoveAll(const Object* owner) {
        std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool Contains(const Object* owner, int key = 0) const {
        for (auto& e : entries_)
            if (e.owner == owner && e.key == key) return true;
        return false;
    }

    void Raise(Args... args) const {
        if (entries_.empty()) return;
        std::vector<Entry> snapshot = entries_;
        for (auto& e : snapshot) {
            if (e.owner && !e.alive) continue;  // owner destroyed during this raise
            (*e.handler)(args...);
        }
    }

private:
    struct Entry {
        const Object* owner;
        Ref<Object> alive;
        int key;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
