#pragma once
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "engine/GameEvent.h"

// A list of handlers of one advertising event. Handlers may be attached and detached from any
// thread: the list is replaced whole by compare-and-swap, retried until it lands, and a call
// runs over the list as it was when the call began. A handler bound to an object that is gone
// is skipped.
template <class... Args>
class AdEventSlot {
public:
    using Handler = GameEvent<Args...>;
    using Id = long;

    Id Add(Handler handler) {
        const Id id = nextId_.fetch_add(1);
        Change([&](List& list) { list.emplace_back(id, handler); });
        return id;
    }
    void Remove(Id id) {
        Change([id](List& list) { std::erase_if(list, [id](const auto& entry) { return entry.first == id; }); });
    }
    bool HasHandlers() const {
        auto list = list_.load();
        for (const auto& entry : *list)
            if (entry.second) return true;
        return false;
    }
    void Invoke(Args... args) const {
        auto list = list_.load();
        for (const auto& entry : *list) entry.second.Invoke(args...);
    }

private:
    using List = std::vector<std::pair<Id, Handler>>;
    template <class Edit>
    void Change(Edit edit) {
        auto seen = list_.load();
        for (;;) {
            auto changed = std::make_shared<List>(*seen);
            edit(*changed);
            if (list_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(changed)))) return;
        }
    }
    std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
    std::atomic<Id> nextId_{1};
};
