#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The operating system's services the game asks for: opening an address in the browser.
class System {
public:
    virtual ~System() = default;
    virtual void OpenUrl(const std::string& url) = 0;

    static System& Current();
    static void Install(std::unique_ptr<System> system);
};

// Starts the desktop's URL opener with the address as its one argument; no shell involved.
class DesktopSystem : public System {
public:
    void OpenUrl(const std::string& url) override;
};

// Keeps the addresses instead of opening them (headless runs and tests).
class RecordingSystem : public System {
public:
    void OpenUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

}  // namespace engine
