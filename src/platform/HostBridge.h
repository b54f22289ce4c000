#pragma once
#include <string>

// The host application the game runs in. The game calls the host's static methods by name;
// the host answers later by calling the bridge object's methods by name (SendMessage).
class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Returns false when the host has no such method (the caller logs it).
    virtual bool CallStatic(const std::string& method) = 0;

    static HostBridge* Current() { return current_; }
    static void SetCurrent(HostBridge* host) { current_ = host; }

private:
    static inline HostBridge* current_ = nullptr;
};
