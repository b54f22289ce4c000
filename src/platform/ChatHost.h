#pragma once
#include <memory>
#include <string>

#include "engine/Object.h"

// The chat application's mini-game host: its share sheet and share menu, its rewarded video,
// its permission settings and the network state. The game asks; the host answers later by
// calling methods of the game's "MiniGameADSDK" object by name:
//   OnShow()                          the game is on screen again (after the share sheet)
//   OnRewardedVideoClose("1" | "0")   the video closed, played to its end or not
//   OnRewardedVideoError(text)
//   getWxSettingSuccess(json) | getWxSettingFail(text)     answers GetSetting
//   getWxLimitSetSuccess(json) | getWxLimitSetFail(text)   answers OpenSetting
// where json maps each permission scope to whether it is granted.
class ChatHost {
public:
    virtual ~ChatHost() = default;
    virtual void ShareAppMessage(const std::string& title, const std::string& imageUrl) = 0;
    // What the host's share menu shares from now on.
    virtual void SetShareMenuMessage(const std::string& title, const std::string& imageUrl) = 0;
    virtual void ShowRewardedVideo(const std::string& unitId) = 0;
    virtual void GetSetting() = 0;
    virtual void OpenSetting() = 0;
    // 0: no network, 1: carrier data, 2: a local network (Wi-Fi).
    virtual int NetworkReachability() const = 0;

    virtual std::weak_ptr<void> LifeToken() const { return life_; }
    static ChatHost* Current() { return current_.get(); }
    static void SetCurrent(ChatHost* host) { current_ = host; }

private:
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    static inline engine::Ref<ChatHost> current_;
};
