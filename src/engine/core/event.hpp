#pragma once
// A list of listeners called in subscription order. Subscribing or leaving
// while the event is raised takes effect for the next raise.
//
// Scripts subscribe with an owner, `event.subscribe(*this, &Self::op)`: the
// listener goes when its owner is destroyed, so nothing has to unsubscribe by
// hand. The plain `subscribe(fn)` / `unsubscribe(id)` are for the engine's own
// listeners, whose lifetime it manages itself.
//
// Every listener runs guarded like a button action: one that throws (a
// missing reference, say) stops alone; the others and the raiser go on.
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/hook_guard.hpp"
#include "engine/core/object.hpp"

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id subscribe(Listener fn) { return add(std::move(fn), nullptr); }

    // op runs on owner until owner is destroyed (its life token expires).
    template <class T, class U>
        requires std::derived_from<T, Object> && std::derived_from<T, U>
    Id subscribe(T& owner, void (U::*op)(Args...)) {
        T* self = &owner;
        return add([self, op](Args... args) { (self->*op)(args...); }, &owner);
    }
    template <class T, class U>
        requires std::derived_from<T, Object> && std::derived_from<T, U>
    Id subscribe(T* owner, void (U::*op)(Args...)) {
        return subscribe(*owner, op);
    }

    void unsubscribe(Id id) {
        for (auto& l : listeners_)
            if (l.id == id) l.id = 0;
    }
    void clear() { for (auto& l : listeners_) l.id = 0; }
    bool empty() const {
        for (auto& l : listeners_)
            if (live(l)) return false;
        return true;
    }

    void raise(Args... args) {
        const std::size_t n = listeners_.size();
        ++depth_;
        for (std::size_t i = 0; i < n; ++i) {
            if (!live(listeners_[i])) continue;
            auto fn = listeners_[i].fn;  // a listener may grow the list
            try {
                fn(args...);
            } catch (...) {
                report(listeners_[i], std::current_exception());
            }
        }
        if (--depth_ == 0) prune();
    }

private:
    struct Entry {
        Id id;
        Listener fn;
        const Object* owner;             // null: lives until unsubscribed
        std::weak_ptr<LifeToken> life;   // the owner's
    };

    static bool live(const Entry& e) { return e.id && (!e.owner || !e.life.expired()); }

    Id add(Listener fn, const Object* owner) {
        if (depth_ == 0) prune();  // owners gone since the last raise
        const Id id = ++next_;
        listeners_.push_back({id, std::move(fn), owner, owner ? owner->lifeToken() : std::weak_ptr<LifeToken>{}});
        return id;
    }
    void prune() {
        std::erase_if(listeners_, [](const Entry& e) { return !live(e); });
    }
    static void report(const Entry& e, std::exception_ptr error) {
        // The listener may have taken its owner with it.
        if (e.owner && !e.life.expired()) reportHookFailure({*e.owner, "listener"}, error);
        else reportHookFailure("event listener", error);
    }

    std::vector<Entry> listeners_;
    Id next_ = 0;
    int depth_ = 0;
};

}  // namespace engine
