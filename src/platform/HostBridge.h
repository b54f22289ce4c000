#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"

// The host application the game runs in. The game calls the host's static methods by name;
// the host answers later by calling the bridge object's methods by name (SendMessage).
class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Returns false when the host has no such method (the caller logs it).
    virtual bool CallStatic(const std::string& method) = 0;
    // The same with text arguments: the calls of the advertising and rating service that runs
    // inside the host. Returns false when the host has no such method.
    virtual bool CallStaticWith(const std::string& /*method*/, const std::vector<std::string>& /*arguments*/) {
        return false;
    }
    // A call that answers at once with a text; nullopt when the host has no such method.
    virtual std::optional<std::string> CallStaticText(const std::string& /*method*/,
                                                      const std::vector<std::string>& /*arguments*/) {
        return std::nullopt;
    }

    // The host's life, so the bridge forgets a host that is gone. A host that lives on a scene
    // object answers with that object's life instead, and is forgotten when it is destroyed.
    virtual std::weak_ptr<void> LifeToken() const { return life_; }

    // The host of the moment; it reads null once that host is gone.
    static HostBridge* Current() { return current_.get(); }
    static void SetCurrent(HostBridge* host) { current_ = host; }

private:
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    static inline engine::Ref<HostBridge> current_;
};
