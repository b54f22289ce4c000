#include "platform/MiniGameADSDK.h"

#include "engine/Log.h"
#include "engine/Quoted.h"
#include "engine/Random.h"
#include "engine/Registered.h"
#include "engine/ShareSheet.h"
#include "engine/System.h"
#include "engine/TextTable.h"
#include "persist/BuildSettings.h"
#include "persist/GameSave.h"
#include "platform/ChatHost.h"

namespace {
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

std::string JoinWithCommas(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}

std::string PickOne(const std::vector<std::string>& items) {
    return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}
}  // namespace

MiniGameADSDK* MiniGameADSDK::Instance() { return engine::Registered<MiniGameADSDK>::Get(); }

void MiniGameADSDK::Awake() {
    engine::Registered<MiniGameADSDK>::Replace(this);
    list_shareImgUrl = SplitAtCommas(BuildSettings::Get("chatShareImages"));
    list_shareImgID = {BuildSettings::Get("chatShareImageId")};
    list_shareRightTopUrl = list_shareImgUrl;
    WXBannderID = BuildSettings::Get("chatBannerUnit");
    WXVideoID = BuildSettings::Get("chatVideoUnit");
    // Each run starts from the built-in titles of its language.
    static_shareImgUrl.clear();
    static_shareText = engine::TextTable::Get("share.titles");
    static_shareTopRightText = engine::TextTable::Get("share.titles");

    RegisterMethod("OnShow", [this] { OnShow(); });
    RegisterMessage("OnRewardedVideoClose", [this](const std::string& text) { OnRewardedVideoClose(text); });
    RegisterMessage("OnRewardedVideoError", [this](const std::string& text) { OnRewardedVideoError(text); });
    RegisterMessage("getWxSettingSuccess", [this](const std::string& text) { getWxSettingSuccess(text); });
    RegisterMessage("getWxSettingFail", [this](const std::string& text) { getWxSettingFail(text); });
    RegisterMessage("getWxLimitSetSuccess", [this](const std::string& text) { getWxLimitSetSuccess(text); });
    RegisterMessage("getWxLimitSetFail", [this](const std::string& text) { getWxLimitSetFail(text); });
}

void MiniGameADSDK::OnDestroy() { engine::Registered<MiniGameADSDK>::Withdraw(this); }

void MiniGameADSDK::ShareToFriend(GameEvent<> SuccessBack, const GameEvent<>& /*FailBack*/) {
    engine::Log::Info("ShareToFriend is go");
    GameSave& save = GameSave::Instance();
    if (!save.ShareText.empty()) static_shareText = save.ShareText;
    Share(PickOne(SplitAtCommas(static_shareText)), {}, std::move(SuccessBack));
}

void MiniGameADSDK::ShareMessage(const std::string& title, const std::string& linkFragment, GameEvent<> SuccessBack) {
    engine::Log::Info("share: a message of the game's own");
    Share(title, linkFragment, std::move(SuccessBack));
}

void MiniGameADSDK::Share(const std::string& title, const std::string& linkFragment, GameEvent<> SuccessBack) {
    // A device with a share sheet of its own (a phone's browser) shares there, the chat host
    // elsewhere.
    const bool deviceSheet = engine::System::Current().CanShare(engine::ShareRequest{});
    ChatHost* host = ChatHost::Current();
    if (!deviceSheet && !host) {
        engine::Log::Warning("share: no chat host to share through");
        return;
    }
    shareSuccessCallback.Set(std::move(SuccessBack));
    m_bIsShare = true;
    GameSave& save = GameSave::Instance();
    if (save.ShareImgUrl.empty()) save.ShareImgUrl = JoinWithCommas(list_shareImgUrl);
    static_shareImgUrl = save.ShareImgUrl;

    // A sheet opened again replaces the one before.
    pending_.Forget("show");
    StopRoutine(deviceShare_);
    const std::string image = PickOne(SplitAtCommas(static_shareImgUrl));
    lastShareTitle_ = title;
    if (deviceSheet) {
        deviceShare_ = StartRoutine(ShareOnDevice(lastShareTitle_, linkFragment));
        return;
    }
    // The share routine: from now until the game is shown again.
    shareStartedAt_ = engine::Clock::Now();
    pending_.Expect("show");
    engine::Log::Info("share: the share sheet opens");
    host->ShareAppMessage(lastShareTitle_, image);
}

// The device's sheet tells what the player did: the share counts once it went out, and not
// when the sheet was cancelled, however long it stayed open.
engine::Routine MiniGameADSDK::ShareOnDevice(std::string title, std::string linkFragment) {
    engine::Log::Info("share: the device's share sheet opens");
    engine::ShareOutcome outcome = engine::ShareOutcome::Pending;
    const engine::ShareRequest words{title, title, {}, linkFragment};
    co_await engine::AwaitShareSheet(words, outcome);
    ShareRoutineEnded(outcome == engine::ShareOutcome::Shared);
}

void MiniGameADSDK::OnShow() {
    if (!pending_.Take("show")) return PendingAnswers::LogUnasked("MiniGameADSDK", "OnShow");
    const int64_t away = engine::Clock::Now().SecondsSince(shareStartedAt_);
    const bool shared = away > kShareSeconds;
    engine::Log::Info(shared ? "share: back after the share, counted as shared" : "share: back too soon, not shared");
    ShareRoutineEnded(shared);
}

void MiniGameADSDK::ShareRoutineEnded(bool shared) {
    lastShareResult_ = shared ? "done" : "abandoned";
    m_bIsShare = false;
    if (shared)
        shareSuccessCallback.Fire();
    else
        shareSuccessCallback.Clear();
    engine::Log::Info(std::string("share: shared ") + (shared ? "True" : "False"));
}

void MiniGameADSDK::callShareSuccess() {
    shareSuccessCallback.Fire();
    m_bIsShare = false;
}

void MiniGameADSDK::randRightTopShare() {
    engine::Log::Info("randRightTopShare() is go");
    const GameSave& save = GameSave::Instance();
    const std::vector<std::string> titles = SplitAtCommas(save.ShareRightTopText);
    if (!save.ShareRightTopUrl.empty()) list_shareRightTopUrl = SplitAtCommas(save.ShareRightTopUrl);
    if (list_shareRightTopUrl.empty()) return;
    std::string title;
    size_t index = 0;
    if (list_shareRightTopUrl.size() > 1) {
        index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list_shareRightTopUrl.size())));
        title = titles.size() == list_shareRightTopUrl.size() ? titles[index] : titles.front();
    }
    shareMenuTitle_ = title;
    shareMenuImage_ = list_shareRightTopUrl[index];
    if (ChatHost* host = ChatHost::Current()) host->SetShareMenuMessage(shareMenuTitle_, shareMenuImage_);
}

void MiniGameADSDK::ShowRewardedVideo_WX() {
    engine::Log::Info("ShowRewardedVideo_WX is go");
    ChatHost* host = ChatHost::Current();
    if (!host) {
        engine::Log::Warning("rewarded video: no chat host");
        return;
    }
    randRightTopShare();
    engine::Log::Info("rewarded video: showing");
    pending_.Forget("videoClose");  // one video at a time: the host closes the one before
    pending_.Expect("videoClose");
    host->ShowRewardedVideo(WXVideoID);
}

// The reward is paid once, and only for a video the game showed that played to its end.
void MiniGameADSDK::OnRewardedVideoClose(const std::string& playedToEnd) {
    if (!pending_.Take("videoClose"))
        return PendingAnswers::LogUnasked("MiniGameADSDK", "OnRewardedVideoClose", playedToEnd);
    if (playedToEnd == "1")
        WxRewardedVideoCloseCallback.Fire();
    else
        WxRewardedVideoCloseCallback.Clear();
}

void MiniGameADSDK::OnRewardedVideoError(const std::string& message) {
    if (!pending_.Take("videoClose"))
        return PendingAnswers::LogUnasked("MiniGameADSDK", "OnRewardedVideoError", message);
    engine::Log::Warning("rewarded video: the host reports an error: " + engine::Quoted(message));
    WxRewardedVideoCloseCallback.Clear();
    onRewardedVideoFailed.Invoke();
}

void MiniGameADSDK::GetWxSetting() {
    ChatHost* host = ChatHost::Current();
    if (!host) return onWxSettingFail.Invoke("no chat host");
    pending_.Expect("setting");
    host->GetSetting();
}

void MiniGameADSDK::OpenWxSetting() {
    ChatHost* host = ChatHost::Current();
    if (!host) return onWxLimitSetFail.Invoke("no chat host");
    pending_.Expect("limitSet");
    host->OpenSetting();
}

void MiniGameADSDK::getWxSettingSuccess(const std::string& getMsg) {
    if (!pending_.Take("setting")) return PendingAnswers::LogUnasked("MiniGameADSDK", "getWxSettingSuccess", getMsg);
    onWxSettingSuccess.Invoke(getMsg);
}

void MiniGameADSDK::getWxSettingFail(const std::string& getMsg) {
    if (!pending_.Take("setting")) return PendingAnswers::LogUnasked("MiniGameADSDK", "getWxSettingFail", getMsg);
    onWxSettingFail.Invoke(getMsg);
}

void MiniGameADSDK::getWxLimitSetSuccess(const std::string& getMsg) {
    if (!pending_.Take("limitSet")) return PendingAnswers::LogUnasked("MiniGameADSDK", "getWxLimitSetSuccess", getMsg);
    onWxLimitSetSuccess.Invoke(getMsg);
}

void MiniGameADSDK::getWxLimitSetFail(const std::string& getMsg) {
    if (!pending_.Take("limitSet")) return PendingAnswers::LogUnasked("MiniGameADSDK", "getWxLimitSetFail", getMsg);
    onWxLimitSetFail.Invoke(getMsg);
}
