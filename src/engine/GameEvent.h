#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/Object.h"

// A callback holding one target operation. When it is bound to a target (a state, a screen),
// it does nothing once that target is gone, so a stale callback can never act.
template <class... Args>
class GameEvent {
public:
    GameEvent() = default;
    GameEvent(std::function<void(Args...)> call) : call_(std::move(call)) {}

    template <class T>
    static GameEvent Bind(const std::shared_ptr<T>& target, void (T::*method)(Args...)) {
        GameEvent event;
        std::weak_ptr<T> weak = target;
        event.call_ = [weak, method](Args... args) {
            if (auto strong = weak.lock()) ((*strong).*method)(args...);
        };
        return event;
    }
    static GameEvent Bind(const engine::Object* owner, std::function<void(Args...)> call) {
        GameEvent event(std::move(call));
        if (owner) {
            event.owner_ = owner->LifeToken();
            event.bound_ = true;
        }
        return event;
    }

    void Invoke(Args... args) const {
        if (!call_ || (bound_ && owner_.expired())) return;
        call_(args...);
    }
    explicit operator bool() const { return call_ && !(bound_ && owner_.expired()); }

private:
    std::function<void(Args...)> call_;
    std::weak_ptr<void> owner_;
    bool bound_ = false;
};

// A slot that forgets its callback as it fires it, so it fires at most once per setting.
template <class... Args>
class OneShotSlot {
public:
    void Set(GameEvent<Args...> event) { event_ = std::move(event); }
    void Clear() { event_ = {}; }
    bool IsSet() const { return static_cast<bool>(event_); }
    void Fire(Args... args) {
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
    void Fire(Args... args) const {
        GameEvent<Args...> event = event_;  // a copy: the callback may replace the slot
        event.Invoke(args...);
    }

private:
    GameEvent<Args...> event_;
};
