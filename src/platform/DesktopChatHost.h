#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "platform/ChatHost.h"

// Plays the chat application's mini-game host on the desktop, truthfully: its share sheet is a
// page over the game, and the game is shown again when the player sends or cancels (the game
// itself judges by the time away whether that was a share); its rewarded video plays with a
// countdown and pays only at its end; its permission settings start from the setting
// "desktopFriendPermission" and its settings page lets the player change them.
class DesktopChatHost : public engine::Behaviour, public ChatHost {
public:
    void ShareAppMessage(const std::string& title, const std::string& imageUrl) override;
    void SetShareMenuMessage(const std::string& title, const std::string& imageUrl) override;
    void ShowRewardedVideo(const std::string& unitId) override;
    void GetSetting() override;
    void OpenSetting() override;
    int NetworkReachability() const override;

    std::weak_ptr<void> LifeToken() const override { return engine::Behaviour::LifeToken(); }
    void Awake() override;

    static constexpr float kSettingDelaySeconds = 0.2f;

private:
    void AnswerSetting();
    std::string Scopes() const;
    bool friendsAllowed_ = false;
    bool settingFails_ = false;
};
