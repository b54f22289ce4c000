#pragma once
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

// Anything whose life a weak token follows: a scene object, an OwnerToken, an interface that
// hands out the life of the object behind it.
template <class T>
concept HasLifeToken = requires(const T& owner) {
    { owner.LifeToken() } -> std::convertible_to<std::weak_ptr<void>>;
};

// The owner of subscriptions for a listener that is not a scene object (a process-wide
// manager, a test fixture): what it connected is dropped when it goes, or at once on Drop().
class OwnerToken {
public:
    OwnerToken() : life_(std::make_shared<char>(0)) {}
    OwnerToken(const OwnerToken&) = delete;
    OwnerToken& operator=(const OwnerToken&) = delete;

    std::weak_ptr<void> LifeToken() const { return life_; }
    // Every subscription made with this token so far is dropped; later ones hold again.
    void Drop() { life_ = std::make_shared<char>(0); }

private:
    std::shared_ptr<char> life_;
};

}  // namespace engine

// The game's one kind of callback and signal: any number of subscribers, called in the order
// they were connected. A signal lives on the object that raises it; whoever listens connects
// with an owner (a scene object, a shared_ptr, an OwnerToken) and is dropped when that owner
// goes, so nobody has to remember to unhook, and one listener never unhooks another.
//
// The same type carries a single callback as a value (a screen's "on close", a state's "go
// on"): made from a function it holds one subscriber with no owner, which lives as long as the
// event holding it; made by Bind it holds one bound to its target.
//
// During an Invoke:
// - each subscriber is checked just before its turn: one disconnected, or whose owner was
//   destroyed, by an earlier subscriber of the same call is not called;
// - one connected meanwhile is not called by this Invoke, only by later ones;
// - the subscriber being called stays alive to its end, also when it disconnects itself,
//   replaces the event or destroys the object that holds it;
// - a subscriber may Invoke the same event again: that inner call runs over the subscribers
//   connected at that moment, then the outer one goes on where it was.
// Replacing an event (assigning to it) or destroying it disconnects every subscriber it held,
// also for an Invoke in progress. A copy is independent: it has the same subscribers, and
// what is connected to or disconnected from one of the two leaves the other as it was.
// Changing an event is for one thread at a time (the main one); an event that nobody changes
// meanwhile may be invoked or copied from any thread (AdEventSlot relies on that).
template <class... Args>
class GameEvent {
public:
    using Call = std::function<void(Args...)>;

    GameEvent() = default;
    GameEvent(Call call) {
        if (call) entries_ = std::make_shared<const List>(List{std::make_shared<Entry>(std::move(call))});
    }
    GameEvent(const GameEvent& other) : entries_(other.CopyOfLive()) {}
    GameEvent(GameEvent&& other) noexcept = default;
    GameEvent& operator=(const GameEvent& other) {
        if (this != &other) Replace(other.CopyOfLive());
        return *this;
    }
    GameEvent& operator=(GameEvent&& other) noexcept {
        if (this != &other) Replace(std::move(other.entries_));
        return *this;
    }
    ~GameEvent() { DisconnectAll(entries_); }

    // One subscriber: the target's method while the target lives.
    template <class T>
    static GameEvent Bind(const std::shared_ptr<T>& target, void (T::*method)(Args...)) {
        GameEvent event;
        std::weak_ptr<T> weak = target;
        event.Connect(target, [weak, method](Args... args) {
            if (auto strong = weak.lock()) ((*strong).*method)(args...);
        });
        return event;
    }
    // One subscriber while the owner lives; with no owner, as long as the event.
    static GameEvent Bind(const engine::Object* owner, Call call) {
        if (!owner) return GameEvent(std::move(call));
        GameEvent event;
        event.Connect(owner->LifeToken(), std::move(call));
        return event;
    }

    // Adds a subscriber that is called while its owner lives. An owner that is gone already
    // connects nothing. Connecting the same owner twice calls it twice.
    template <engine::HasLifeToken Owner>
    void Connect(const Owner& owner, Call call) {
        Connect(owner.LifeToken(), std::move(call));
    }
    template <class T>
    void Connect(const std::shared_ptr<T>& owner, Call call) {
        Connect(std::weak_ptr<void>(owner), std::move(call));
    }
    void Connect(const std::weak_ptr<void>& owner, Call call) {
        if (!call || owner.expired()) return;
        List changed = LiveEntries();
        changed.push_back(std::make_shared<Entry>(std::move(call), owner));
        entries_ = std::make_shared<const List>(std::move(changed));
    }

    // Drops every subscriber this owner connected.
    template <engine::HasLifeToken Owner>
    void Disconnect(const Owner& owner) {
        Disconnect(owner.LifeToken());
    }
    void Disconnect(const std::weak_ptr<void>& owner) {
        if (!entries_) return;
        List kept;
        for (const auto& entry : *entries_) {
            if (entry->owned && SameOwner(entry->owner, owner))
                entry->connected = false;
            else if (entry->Live())
                kept.push_back(entry);
        }
        entries_ = kept.empty() ? nullptr : std::make_shared<const List>(std::move(kept));
    }

    void Invoke(Args... args) const {
        // The list as it is now, held for the call: a subscriber may change this event or
        // destroy its holder, and the list it began with stays whole meanwhile.
        const std::shared_ptr<const List> list = entries_;
        if (!list) return;
        for (const auto& entry : *list)
            if (entry->Live()) entry->call(args...);
    }

    // Whether a call would reach anyone.
    explicit operator bool() const { return SubscriberCount() > 0; }
    size_t SubscriberCount() const {
        size_t live = 0;
        if (entries_)
            for (const auto& entry : *entries_) live += entry->Live() ? 1 : 0;
        return live;
    }

private:
    struct Entry {
        explicit Entry(Call c) : call(std::move(c)) {}
        Entry(Call c, std::weak_ptr<void> o) : call(std::move(c)), owner(std::move(o)), owned(true) {}
        bool Live() const { return connected && !(owned && owner.expired()); }

        Call call;
        std::weak_ptr<void> owner;
        bool owned = false;
        bool connected = true;
    };
    // Replaced whole at every change, never edited: an Invoke holds the one it began with.
    using List = std::vector<std::shared_ptr<Entry>>;

    static bool SameOwner(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
        return !a.owner_before(b) && !b.owner_before(a);
    }
    static void DisconnectAll(const std::shared_ptr<const List>& list) {
        if (list)
            for (const auto& entry : *list) entry->connected = false;
    }
    void Replace(std::shared_ptr<const List> list) {
        DisconnectAll(entries_);
        entries_ = std::move(list);
    }
    // The subscribers still live, the same ones (for a change of this event).
    List LiveEntries() const {
        List live;
        if (entries_)
            for (const auto& entry : *entries_)
                if (entry->Live()) live.push_back(entry);
        return live;
    }
    // The subscribers still live, as new ones (for a copy, which must not share them).
    std::shared_ptr<const List> CopyOfLive() const {
        List copy;
        if (entries_)
            for (const auto& entry : *entries_)
                if (entry->Live()) copy.push_back(std::make_shared<Entry>(*entry));
        return copy.empty() ? nullptr : std::make_shared<const List>(std::move(copy));
    }

    std::shared_ptr<const List> entries_;
};

// A slot that forgets its callback as it fires it, so it fires at most once per setting.
template <class... Args>
class OneShotSlot {
public:
    void Set(GameEvent<Args...> event) { event_ = std::move(event); }
    void Clear() { event_ = {}; }
    bool IsSet() const { return static_cast<bool>(event_); }
    void Fire(Args... args) {
        // Taken out first: the callback may set the slot again for the next time.
        GameEvent<Args...> event = std::move(event_);
        event_ = {};
        event.Invoke(args...);
    }

private:
    GameEvent<Args...> event_;
};

// A slot that keeps its callback until it is replaced.
template <class... Args>
class LastingSlot {
public:
    void Set(GameEvent<Args...> event) { event_ = std::move(event); }
    void Clear() { event_ = {}; }
    bool IsSet() const { return static_cast<bool>(event_); }
    // The callback may replace the slot while it runs; it runs to its end all the same.
    void Fire(Args... args) const { event_.Invoke(args...); }

private:
    GameEvent<Args...> event_;
};
