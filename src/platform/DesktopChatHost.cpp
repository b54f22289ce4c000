#include "platform/DesktopChatHost.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Quoted.h"
#include "engine/TextTable.h"
#include "persist/BuildSettings.h"
#include "platform/DesktopHost.h"
#include "platform/HostDialog.h"
#include "platform/HostMessages.h"

namespace {
const char* const kGameObject = "MiniGameADSDK";
const char* const kFriendScope = "scope.WxFriendInteraction";
}  // namespace

void DesktopChatHost::Awake() {
    ChatHost::SetCurrent(this);
    const std::string permission = BuildSettings::Get("desktopFriendPermission", "0");
    friendsAllowed_ = permission == "1";
    settingFails_ = permission == "fail";
    RegisterMethod("AnswerSetting", [this] { AnswerSetting(); });
}

void DesktopChatHost::ShareAppMessage(const std::string& title, const std::string& imageUrl) {
    engine::Log::Info("desktop chat host: share sheet for " + engine::Quoted(title));
    auto backToGame = [] { SendToGameObject(kGameObject, "OnShow"); };
    const std::string message =
        engine::TextTable::Format("chat_host.share_text", {{"title", title}, {"image", imageUrl}});
    ShowHostDialog("HostShare",
                   {engine::TextTable::Get("chat_host.share_title"), message, engine::TextTable::Get("chat_host.send"),
                    engine::TextTable::Get("chat_host.cancel")},
                   backToGame, backToGame);
}

void DesktopChatHost::SetShareMenuMessage(const std::string& title, const std::string& imageUrl) {
    engine::Log::Info("desktop chat host: the share menu shares " + engine::Quoted(title) + " with " +
                      engine::Quoted(imageUrl));
}

void DesktopChatHost::ShowRewardedVideo(const std::string& unitId) {
    engine::Log::Info("desktop chat host: rewarded video of unit " + engine::Quoted(unitId));
    const bool shown = ShowDesktopVideo([] { SendToGameObject(kGameObject, "OnRewardedVideoClose", "1"); },
                                        [] { SendToGameObject(kGameObject, "OnRewardedVideoClose", "0"); });
    if (!shown) SendToGameObject(kGameObject, "OnRewardedVideoError", "the video cannot be shown");
}

std::string DesktopChatHost::Scopes() const {
    nlohmann::json scopes = {{"scope.userInfo", true}, {kFriendScope, friendsAllowed_}};
    return scopes.dump();
}

void DesktopChatHost::GetSetting() { Invoke("AnswerSetting", kSettingDelaySeconds); }

void DesktopChatHost::AnswerSetting() {
    if (settingFails_)
        SendToGameObject(kGameObject, "getWxSettingFail", "getSetting:fail");
    else
        SendToGameObject(kGameObject, "getWxSettingSuccess", Scopes());
}

void DesktopChatHost::OpenSetting() {
    engine::Ref<DesktopChatHost> self(this);
    auto choose = [self](bool allowed) {
        if (!self) return;
        self->friendsAllowed_ = allowed;
        SendToGameObject(kGameObject, "getWxLimitSetSuccess", self->Scopes());
    };
    ShowHostDialog(
        "HostSettings",
        {engine::TextTable::Get("chat_host.settings_title"), engine::TextTable::Get("chat_host.friends_scope"),
         engine::TextTable::Get("chat_host.allow"), engine::TextTable::Get("chat_host.deny")},
        [choose] { choose(true); }, [choose] { choose(false); });
}

int DesktopChatHost::NetworkReachability() const { return BuildSettings::GetInt("desktopNetwork", 2); }
