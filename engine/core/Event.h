#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace vs {

// A multicast event. Handlers are keyed by their owner so that "remove, then add" subscribes exactly once.
// Raising runs a copy of the handler list: handlers may subscribe or unsubscribe while it runs.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* owner, Handler handler) { handlers_.push_back({owner, std::move(handler)}); }
    void Remove(const void* owner) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                       [&](const Entry& e) { return e.owner == owner; }),
                        handlers_.end());
    }
    bool HasSubscribers() const { return !handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }
    void Raise(Args... args) const {
        auto copy = handlers_;
        for (auto& e : copy) e.handler(args...);
    }

private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};

}  // namespace vs
