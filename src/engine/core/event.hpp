#pragma once
// A list of listeners called in subscription order. Subscribing or leaving
// while the event is raised takes effect for the next raise.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id subscribe(Listener fn) {
        const Id id = ++next_;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void unsubscribe(Id id) {
        for (auto& l : listeners_)
            if (l.id == id) l.id = 0;
    }
    void clear() { for (auto& l : listeners_) l.id = 0; }
    bool empty() const {
        for (auto& l : listeners_) if (l.id) return false;
        return true;
    }

    void raise(Args... args) {
        const std::size_t n = listeners_.size();
        ++depth_;
        for (std::size_t i = 0; i < n; ++i)
            if (listeners_[i].id) {
                auto fn = listeners_[i].fn;  // a listener may grow the list
                fn(args...);
            }
        if (--depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    Id next_ = 0;
    int depth_ = 0;
};

}  // namespace engine
