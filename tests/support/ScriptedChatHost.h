#pragma once
#include <string>
#include <vector>

#include "platform/ChatHost.h"

// A chat host that only listens: it records what the game asked of it; the test plays the
// host's answers through TestGame::Host.
class ScriptedChatHost : public ChatHost {
public:
    void ShareAppMessage(const std::string& title, const std::string& imageUrl) override {
        calls.push_back("ShareAppMessage");
        shared = {title, imageUrl};
    }
    void SetShareMenuMessage(const std::string& title, const std::string& imageUrl) override {
        calls.push_back("SetShareMenuMessage");
        menu = {title, imageUrl};
    }
    void ShowRewardedVideo(const std::string& /*unitId*/) override { calls.push_back("ShowRewardedVideo"); }
    void GetSetting() override { calls.push_back("GetSetting"); }
    void OpenSetting() override { calls.push_back("OpenSetting"); }
    int NetworkReachability() const override { return network; }

    std::vector<std::string> calls;
    std::vector<std::string> shared, menu;  // title, image
    int network = 2;
};
