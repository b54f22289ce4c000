#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/HostBridge.h"

// A host that only listens: it records what the game asked of it. The test plays the host's
// answers through TestGame::Host.
class ScriptedHost : public HostBridge {
public:
    bool CallStatic(const std::string& method) override {
        calls.push_back(method);
        return true;
    }
    bool CallStaticWith(const std::string& method, const std::vector<std::string>& arguments) override {
        calls.push_back(method);
        lastArguments[method] = arguments;
        return true;
    }
    std::optional<std::string> CallStaticText(const std::string& method,
                                              const std::vector<std::string>& arguments) override {
        CallStaticWith(method, arguments);
        return std::string();
    }
    int Count(const std::string& method) const {
        int count = 0;
        for (auto& call : calls) count += call == method;
        return count;
    }
    std::vector<std::string> calls;
    std::map<std::string, std::vector<std::string>> lastArguments;
};
